// The folder the game reads its data files from (levels, daily rewards, wheel pieces, links).
// An installed game keeps them in <prefix>/share/wordheap beside <prefix>/bin/wordheap, so the
// binary looks relative to itself and works wherever the prefix is; a build-tree binary finds
// the data/ folder of the tree it sits in, and failing that, the source tree it was built from.
#pragma once
#include <filesystem>

// The data folder for this process (its executable through /proc/self/exe).
std::filesystem::path GameDataDir();

// The same choice for a given executable path and source-tree data folder: the first of
// <exe>/../share/wordheap and <any folder above exe>/data that holds levels.json, else
// `sourceData`.
std::filesystem::path GameDataDirFor(const std::filesystem::path& exe,
                                     const std::filesystem::path& sourceData);

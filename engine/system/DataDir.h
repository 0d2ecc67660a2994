// Where the game keeps the player's data (saved progress, the developer log).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace wh {

// The data folder: `override` (the --data-dir option) when given, else $XDG_DATA_HOME/wordheap
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/wordheap. Never throws.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override);

// Makes sure `dir` exists as a folder, creating it and any missing parents. A folder created here
// gets mode 0700; a folder that already existed keeps the mode it has (see the .cpp for why).
// On failure returns false and, when `error` is given, a sentence naming the folder and the cause.
bool EnsurePrivateDir(const std::filesystem::path& dir, std::string* error);

}  // namespace wh

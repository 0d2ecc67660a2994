// The level records (data/levels.json): for each level its word and how many item triples it
// drops. Record n is level n; record 0 is the tutorial.
//
// File format:
//   {
//     "levels": [
//       {"word": "CAT", "itemNo": 0},
//       {"word": "DOG", "itemNo": 2},
//       {"word": "HOT_DOG", "itemNo": 21}
//     ]
//   }
//   - "word": letters A-Z and digits 0-9; "_" is a gap (an empty, hidden slot). Lower-case
//     letters are accepted and read as upper case. At most `slotCount` characters, gaps
//     included. "" is a level without letters (items only).
//   - "itemNo": the number of item triples, a whole number from 0 to 100. Record 0 (the
//     tutorial) must have a word and itemNo 0.
//   - Fields whose name starts with "_" are notes for whoever edits the file and are ignored;
//     any other unknown field is an error (it is usually a misspelt one).
//   - UTF-8, with or without a byte-order mark (positions are counted after it); at most
//     wh::DataFile::kMaxBytes, and only a regular file is read.
// Every problem is reported as "file:line:column: what is wrong", one line each (the first 20,
// then how many more); a problem with the file itself as "file: what is wrong".
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/LevelLoadResult.h"
#include "game/content/LevelRecord.h"

// The most item triples a level may ask for: more would bury the tray.
inline constexpr int kMaxItemTriples = 100;

LevelLoadResult LoadLevels(const std::filesystem::path& file, int slotCount = 7);

// As LoadLevels, for text already in memory; `fileName` is used only in the messages.
LevelLoadResult LoadLevelsFromText(std::string_view text, std::string_view fileName, int slotCount = 7);

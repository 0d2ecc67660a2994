// The editor data the scene builders read: the level records, loaded and checked once at start.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/content/LevelData.h"

// Where data/levels.json lives: next to the binary's tree, or in the source tree it was built from.
std::filesystem::path DefaultLevelsFile();
// Loads and checks the level records; on failure returns the error text and keeps what it had.
std::optional<std::string> LoadGameLevels(const std::filesystem::path& file);
// The loaded records (loads the default file on first use if nothing was loaded).
const std::vector<LevelRecord>& GameLevels();
void SetGameLevels(std::vector<LevelRecord> levels);

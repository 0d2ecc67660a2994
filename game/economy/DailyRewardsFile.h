// The calendar's days as data (data/dailyrewards.json): a list of records
//   [{"unit": "Hints", "reward": 2, "icon": "pencil"}, ...]
// with an icon out of pencil, eraser, clock, shuffle, star and coin. A negative amount, an
// unknown icon, a missing or misspelt field, or an empty list is refused with "file:line:col".
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/GameSprites.h"
#include "game/economy/Reward.h"

// Where data/dailyrewards.json lives: next to the binary's tree, or in the source tree.
std::filesystem::path DefaultDailyRewardsFile();

// The records of `text` (named `file` in messages), or the first problem found.
std::optional<std::string> ParseDailyRewards(std::string_view text, const std::string& file,
                                             const kit::Sprites& art, std::vector<Reward>& out);
std::optional<std::string> LoadDailyRewards(const std::filesystem::path& file, const kit::Sprites& art,
                                            std::vector<Reward>& out);

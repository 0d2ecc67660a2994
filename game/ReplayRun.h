// Recorded runs on the game's side: what the content hash covers, and `--replay`, which plays a
// recording on a throw-away data folder and says whether it ended where the recording did.
#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace wh {
class World;
}

// Bump when a change to the code alters how a recorded run plays (a rule, a timing, the order
// random numbers are drawn in): replays recorded before it are then refused by name instead of
// drifting.
inline constexpr int kPlayRulesVersion = 1;

// The named hashes of what shapes play besides the inputs: the level records in use, the daily
// rewards and prize wheel data, and the rules version.
std::map<std::string, std::string> ReplayContentHashes(const std::filesystem::path& levelsFile);

// Exit codes of --replay: 0 the state matched, 1 it differs (or the run could not reach its end),
// 2 the file was refused.
int RunReplay(const std::filesystem::path& file, bool headless, const std::filesystem::path& levelsFile,
              const std::function<void(wh::World&)>& registerScenes, std::ostream& out, std::ostream& err);

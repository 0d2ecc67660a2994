/*
 * Runs the level bot over each pairing of seed and level and reports the results as a table.
 * RunAutoplay calls PlayOnce for each pairing, which builds a temporary data folder, a host and an
 * automation server; the bot reaches the game only through that server's request handler. These
 * are torn down before the row is printed, so playthroughs share no saved progress.
 * ParseNumberList and LevelWord handle the text at either end: the requested lists and the word
 * column.
 */
#include "game/bot/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "game/bot/LevelBot.h"
#include "game/content/GameData.h"
#include "game/scenes/Scenes.h"

namespace {

// Saved progress of one playthrough, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tpl = (std::filesystem::temp_directory_path() / "wordheap-bot-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the writable buffer. On failure path_ stays empty
    // and the destructor removes nothing.
    if (::mkdtemp(tpl.data())) path_ = tpl;
  }
  ~ScratchDir() {
    // With an error code, remove_all reports file system errors instead of throwing out of the
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the original still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

LevelOutcome PlayOnce(const std::shared_ptr<const GameContent>& content, std::int64_t level,
                      std::int64_t seed) {
  // Declared first so that it is destroyed last, after the bot, the server and the host that uses
  // the folder.
  ScratchDir dir;
  wh::Host host(
      wh::HostOptions{.dataDir = dir.path(), .seed = static_cast<std::uint64_t>(seed), .logToFile = false});
  host.Start(GameScenes(content));
  wh::AutomationServer server(host, wh::MakeHostHooks(host, nullptr));
  LevelBot bot([&server](const nlohmann::json& request) { return server.Handle(request.dump()); });
  // WH_BOT_TRACE=1: every tap, what the bot saw and what the tap reached, on stderr.
  if (const char* t = std::getenv("WH_BOT_TRACE"); t && *t && std::string(t) != "0") bot.SetTrace(&std::cerr);
  LevelOutcome o = bot.Play(static_cast<int>(level));
  // The bot is never told the seed, so it is filled in here.
  o.seed = static_cast<std::uint64_t>(seed);
  return o;
}

}  // namespace

std::string LevelWord(const GameContent& content, std::int64_t level) {
  const auto& records = content.levels;
  if (level < 0 || level >= static_cast<std::int64_t>(records.size())) return "(generated)";
  std::string word;
  // Negative indices show as '_', 0 to 25 as letters and 26 upwards as digits: 2 gives 'C', 27
  // gives '1'.
  for (int i : records[static_cast<std::size_t>(level)].letters)
    word += i < 0 ? '_' : i < 26 ? static_cast<char>('A' + i) : static_cast<char>('0' + i - 26);
  return word;
}

std::optional<std::vector<std::int64_t>> ParseNumberList(const std::string& text, std::int64_t lo,
                                                         std::int64_t hi, std::string* error) {
  std::vector<std::int64_t> out;
  auto number = [&](const std::string& s, std::int64_t* v) {
    // Eighteen digits always fit in 64 bits, so stoll cannot overflow; signs and spaces are
    // refused.
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    *v = std::stoll(s);
    return *v >= lo && *v <= hi;
  };
  std::size_t at = 0;
  // The test is <= so that an empty last part is still examined: "" and "5," are refused, while
  // "5" ends with at = 2, past its size of 1.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    // Splits at the first dash, so "1-2-3" leaves "2-3" as the second number and is refused.
    const std::size_t dash = part.find('-');
    std::int64_t a = 0, b = 0;
    const bool ok = dash == std::string::npos
                        ? number(part, &a) && (b = a, true)
                        : number(part.substr(0, dash), &a) && number(part.substr(dash + 1), &b);
    if (!ok || b < a) {
      *error = "'" + part + "' is not a number or a range A-B from " + std::to_string(lo) + " to " +
               std::to_string(hi);
      return std::nullopt;
    }
    // Repeats are kept: "3,2-4" gives 3, 2, 3, 4, and level 3 is played twice per seed.
    for (std::int64_t v = a; v <= b; ++v) out.push_back(v);
    at = comma + 1;
  }
  return out;
}

int RunAutoplay(const std::vector<std::int64_t>& levels, const std::vector<std::int64_t>& seeds,
                const std::shared_ptr<const GameContent>& content, std::ostream& out) {
  wh::SetLogToStderr(false);  // the table is the output; the game's log would bury it
  const auto authored = static_cast<std::int64_t>(content->levels.size());
  char line[256];
  // These column widths must match those of the row format below.
  std::snprintf(line, sizeof line, "%5s  %-11s %4s  %-4s %5s %6s %9s %8s %7s  %s\n", "level", "word", "seed",
                "won", "taps", "merges", "secs left", "played", "wall s", "why");
  out << line << std::flush;
  int won = 0, lost = 0, authoredLost = 0;
  double slowest = 0.0, longest = 0.0;
  const auto begin = std::chrono::steady_clock::now();
  for (std::int64_t seed : seeds) {
    for (std::int64_t level : levels) {
      const auto t0 = std::chrono::steady_clock::now();
      const LevelOutcome o = PlayOnce(content, level, seed);
      // Includes starting the host and removing its folder, since PlayOnce returns only after
      // both.
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      slowest = std::max(slowest, wall);
      if (o.won) longest = std::max(longest, o.secondsPlayed);
      // The columns before the reason take at least 71 characters; cutting the reason at 120
      // leaves room in the 256-byte buffer for wider values and the newline.
      std::snprintf(line, sizeof line, "%5lld  %-11s %4lld  %-4s %5d %6d %9.1f %8.1f %7.2f  %s\n",
                    static_cast<long long>(level), LevelWord(*content, level).c_str(),
                    static_cast<long long>(seed), o.won ? "yes" : "NO", o.taps, o.merges, o.secondsLeft,
                    o.secondsPlayed, wall, o.why.substr(0, 120).c_str());
      // Flushed per row, so progress shows while later levels are still being played.
      out << line << std::flush;
      (o.won ? won : lost) += 1;
      // Counts playthroughs, not levels: one authored level lost under two seeds adds 2. Generated
      // levels count in lost but leave the exit code alone.
      if (!o.won && level < authored) ++authoredLost;
    }
  }
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::snprintf(line, sizeof line,
                "autoplay: %d won, %d lost (%d of them authored); longest win %.1f s of game time; "
                "%.1f s wall in all, %.2f s for the slowest level\n",
                won, lost, authoredLost, longest, total, slowest);
  out << line << std::flush;
  return authoredLost == 0 ? 0 : 1;
}

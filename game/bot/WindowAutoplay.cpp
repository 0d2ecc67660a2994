/*
 * Plays the given levels in a real window with the level bot, and leaves pictures and a text
 * report in `dir`. The bot's requests and the screenshots go through one protocol, wrapped by the
 * frame clock, so the clock must be reset before a level and read before anything else is stepped.
 * Each row goes to `out` at once and is also gathered for the report, which is written after the
 * last level.
 */
#include "game/bot/WindowAutoplay.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/app/HostAutomation.h"
#include "engine/app/WindowHost.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "game/bot/Autoplay.h"
#include "game/bot/FrameClock.h"
#include "game/bot/LevelBot.h"
#include "game/content/GameData.h"
#include "game/scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

// The tap after which the level is photographed in play: the heap has settled and the bar
// shows a few pieces.
constexpr int kShotAfterTap = 4;

// Three digits keep file names in level order: 7 gives "level-007", while 1234 keeps its four
// digits.
std::string Padded(std::int64_t level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%03lld", static_cast<long long>(level));
  return name;
}

}  // namespace

int RunWindowAutoplay(const std::vector<std::int64_t>& levels, std::uint64_t seed,
                      const std::shared_ptr<const GameContent>& content, const fs::path& dir,
                      std::ostream& out) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A fresh player each run, so the tutorial and the first levels come as they would.
  fs::remove_all(dir / "progress", ec);
  wh::SetLogToStderr(false);  // the table is the output; the log goes to progress/wordheap.log
  wh::WindowHost host(wh::HostOptions{.dataDir = dir / "progress", .seed = seed});
  if (!host.Open("Wordheap")) {
    out << "autoplay: no window can be opened (is DISPLAY set to a running X server?)\n";
    return 1;
  }
  host.Start(GameScenes(content));
  host.IgnoreDevicePointer(true);
  wh::AutomationServer server(host, wh::MakeHostHooks(host, &host));
  FrameClock clock;
  const LevelBot::Protocol protocol =
      clock.Wrap([&server](const LevelBot::Json& request) { return server.Handle(request.dump()); });
  std::vector<std::string> failed;
  // A picture that fails is noted and the run goes on; the list decides the exit code at the end.
  auto shot = [&](const std::string& name) {
    const fs::path file = dir / (name + ".png");
    const LevelBot::Json a = protocol({{"cmd", "screenshot"}, {"path", file.string()}});
    if (a.value("ok", false) != true) failed.push_back(file.string() + ": " + a.dump());
  };
  // The menu once its entrance has played.
  protocol({{"cmd", "step"}, {"seconds", 5.0}});
  shot("menu");

  LevelBot bot(protocol);
  std::ostringstream table;
  char line[256];
  std::snprintf(line, sizeof line, "%5s  %-9s %-4s %5s %6s %8s %8s %9s %9s  %s\n", "level", "word", "won",
                "taps", "merges", "played", "frames", "frame ms", "mean ms", "why");
  table << line;
  out << line;
  int won = 0;
  for (const std::int64_t level : levels) {
    clock.Reset();
    // Set anew for each level because the hook captures this round's `level` by reference. A level
    // that ends before its fourth tap gets no play picture.
    bot.SetAfterTap([&](const LevelOutcome& o) {
      if (o.taps == kShotAfterTap) shot(Padded(level) + "-play");
    });
    const LevelOutcome o = bot.Play(static_cast<int>(level));
    // The clock's figures are taken before the pop-up step below, whose frames would otherwise
    // count towards the level.
    const double frameMs = clock.MedianFrameMs();
    const double meanMs =
        clock.frames() > 0 ? 1000.0 * clock.seconds() / static_cast<double>(clock.frames()) : 0.0;
    const std::int64_t frames = clock.frames();
    // The pop-up that ends the level, once it has slid in and settled.
    protocol({{"cmd", "step"}, {"seconds", 1.5}});
    shot(Padded(level) + "-end");
    won += o.won ? 1 : 0;
    // `why` is cut to 100 characters so that the row, with its line break, fits the 256-byte
    // buffer.
    std::snprintf(line, sizeof line, "%5lld  %-9s %-4s %5d %6d %8.1f %8lld %9.2f %9.2f  %s\n",
                  static_cast<long long>(level), LevelWord(*content, level).c_str(), o.won ? "yes" : "NO",
                  o.taps, o.merges, o.secondsPlayed, static_cast<long long>(frames), frameMs, meanMs,
                  o.why.substr(0, 100).c_str());
    table << line;
    out << line << std::flush;
  }
  std::ostringstream report;
  report
      << "Wordheap: the level bot played " << levels.size() << " level(s) in a window, seed " << seed
      << "; won " << won << ".\n"
      << "frame ms: median over the level's steps of the wall milliseconds per frame (each step draws its\n"
      << "last frame only); mean ms: the level's wall time over its frames.\n\n"
      << table.str();
  for (const std::string& f : failed) report << "picture not written: " << f << "\n";
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // next line opens the file.
  std::ofstream(dir / "report.txt") << report.str();
  if (!std::ifstream(dir / "report.txt")) failed.push_back((dir / "report.txt").string());
  out << "autoplay: " << won << " of " << levels.size() << " won; pictures and report.txt in " << dir.string()
      << "\n";
  // A lost level does not change the exit code; a picture or report that could not be written
  // does.
  return failed.empty() ? 0 : 1;
}

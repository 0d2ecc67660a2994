#include "game/bot/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "game/bot/Autoplay.h"
#include "game/bot/FrameClock.h"
#include "game/bot/LevelBot.h"
#include "game/bot/SoakFigures.h"
#include "game/content/GameData.h"
#include "game/scenes/Scenes.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The figures the soak is held to.
constexpr double kMaxMemoryGrowth = 0.05;     // after the first ten levels
constexpr double kMaxFrameTimeGrowth = 0.10;  // last level against the first of its size
constexpr int kMemoryBaseLevel = 10;
// Every this many levels the player goes back to the menu: the clock moves on a day, the wheel
// spins and the calendar is opened.
constexpr int kMenuEvery = 10;
// Every this many levels, at the start of the match, the shop sells a pack when the stars allow.
constexpr int kShopEvery = 5;
// The power-up of the level is used after this many taps, when the bar holds a few pieces.
constexpr int kPowerUpAfterTap = 3;
// A new player with a few of each power-up and some stars for the shop, as a player some days
// in would have.
constexpr int kStartStock = 3;
constexpr int kStartStars = 1500;
// The frame time of a level is taken after its first tap, when the heap has landed and every
// level of a size stands alike: the median of a few runs of frames, each long enough that the
// clock's and the request's own cost vanish in it.
constexpr int kTimedFrames = 120;
constexpr int kTimedRuns = 3;

struct PowerUp {
  const char* button;  // under Canvas/HUD/Buttom
  const char* count;   // the live count on GameManager
};
constexpr PowerUp kPowerUps[] = {{"Pencil", "pencilAmount"},
                                 {"Eraser", "eraserAmount"},
                                 {"Clock", "clockAmount"},
                                 {"Shuffle", "shuffleAmount"}};
struct Pack {
  const char* name;
  int price;
  const char* stock;  // the saved stock it raises
};
constexpr Pack kPacks[] = {{"2Hints", 500, "hintpref"},
                           {"2Restorers", 500, "restorepref"},
                           {"5Timers", 1200, "timerpref"},
                           {"5AirBlows", 1200, "blowpref"}};

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The local date and time `days` days and `days` hours after the soak's first morning, in the
// round-trip form the `clock` request takes: each visit lands a day and an hour later, so the
// calendar always has a new day due.
std::string DayClock(int days) {
  std::tm start{};
  start.tm_year = 2027 - 1900;
  start.tm_mon = 0;
  start.tm_mday = 4;
  start.tm_hour = 9;
  const std::time_t t = ::timegm(&start) + static_cast<std::time_t>(days) * 25 * 3600;
  std::tm at{};
  ::gmtime_r(&t, &at);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.0000000+00:00", &at);
  return text;
}

class SoakPlayer {
 public:
  explicit SoakPlayer(LevelBot::Protocol protocol) : ask_(std::move(protocol)) {}

  // Sends a request the soak expects to succeed; a refusal is kept for the summary.
  Json Do(const Json& request) {
    Json a = ask_(request);
    if (!a.is_object() || a.value("ok", false) != true)
      refused_.push_back(request.dump() + " -> " + a.dump());
    return a;
  }
  Json Get(const char* component, const char* field) {
    return Do({{"cmd", "get"}, {"component", component}, {"field", field}}).value("value", Json());
  }
  int Pref(const char* key) {
    return Do({{"cmd", "prefs"}, {"op", "get"}, {"key", key}, {"type", "int"}}).value("value", 0);
  }
  void SetPref(const char* key, int value) {
    Do({{"cmd", "prefs"}, {"op", "set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  void Step(double seconds) { Do({{"cmd", "step"}, {"seconds", seconds}}); }
  bool Shown(const std::string& path) {
    const Json a = ask_({{"cmd", "find"}, {"path", path}});
    return a.value("ok", false) && a["object"].value("activeInHierarchy", false);
  }
  std::string Scene() { return Do({{"cmd", "scene"}}).value("name", std::string()); }
  bool Click(const std::string& path) { return Do({{"cmd", "click"}, {"path", path}}).value("ok", false); }

  // Milliseconds per frame over a few runs of `frames` frames, the median: the frame time of
  // the level at the moment it is taken.
  double TimeFrames(int frames, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      Do({{"cmd", "step"}, {"frames", frames}});
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                   frames);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }

  // A tap on the level's power-up button, when its stock has one.
  bool UsePowerUp(const PowerUp& p) {
    if (Get("GameManager", p.count).get<int>() <= 0) return false;
    if (!Click(std::string("Canvas/HUD/Buttom/") + p.button)) return false;
    ++powerUpsUsed_;
    return true;
  }

  // The HUD's star total opens the shop; of the packs the stars pay for, the one for the
  // power-up that has run lowest is bought.
  void VisitShop() {
    if (!Click("Canvas/HUD/Top/Stars")) return;
    Step(1.2);
    const int stars = Pref("starvalue");
    const Pack* pick = nullptr;
    int lowest = 0;
    for (const Pack& pack : kPacks) {
      const int stock = Pref(pack.stock);
      if (stars >= pack.price && (!pick || stock < lowest)) {
        pick = &pack;
        lowest = stock;
      }
    }
    if (pick && Click(std::string("Canvas/InGameShop/Card/Packs/") + pick->name)) {
      ++purchases_;
      Step(1.2);
    }
    Click("Canvas/InGameShop/Card/Close");
    Step(1.2);
  }

  // From a won level's pop-up back to the menu, the clock a day on, the wheel spun when it has a
  // free spin and the calendar's day claimed when one is due.
  void VisitMenu(int visit) {
    Step(2.5);  // the pop-up's buttons unlock
    if (Shown("Canvas/WinPopup/Card/Home")) Click("Canvas/WinPopup/Card/Home");
    for (int i = 0; i < 8 && Scene() != "MainMenu"; ++i) Step(1.0);
    if (Scene() != "MainMenu") Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Do({{"cmd", "clock"}, {"now", DayClock(visit)}});
    Step(5.0);  // the menu's entrance
    // The calendar first: a day that is due may have opened it over the menu by itself. Else
    // it is opened as its menu control does, and the day claimed with the claim button.
    const Json screens =
        Do({{"cmd", "list"}, {"component", "DailyRewardsInterface"}}).value("objects", Json::array());
    if (screens.empty()) {
      ++calendarAbsent_;
    } else {
      const Json panel = Get("DailyRewardsInterface", "PanelDailyRewards");
      if (!panel.is_object() || !Shown(panel.value("path", std::string())))
        Do({{"cmd", "call"}, {"component", "DailyRewardsInterface"}, {"method", "OpenFromMenu"}});
      Step(2.0);
      if (Get("DailyRewardsInterface", "readyToClaim") == true) {
        const Json claim = Get("DailyRewardsInterface", "buttonClaim");
        if (claim.is_object() && Click(claim.value("path", std::string()))) ++claims_;
        Step(2.0);
        const Json close = Get("DailyRewardsInterface", "buttonCloseReward");
        if (close.is_object() && Shown(close.value("path", std::string())))
          Click(close.value("path", std::string()));
        Step(1.0);
      }
      const Json close = Get("DailyRewardsInterface", "buttonClose");
      if (close.is_object() && Shown(close.value("path", std::string())))
        Click(close.value("path", std::string()));
      Step(3.0);  // the calendar slides away and the menu comes back in
    }
    if (Click("Canvas/Left/WheelButton")) {
      Step(1.5);
      const Json spin = ask_({{"cmd", "click"}, {"path", "Canvas/FortuneSpinWheel/Card/Spin"}});
      if (spin.value("ok", false)) {
        ++spins_;
        Step(10.0);
        // The prize card stands over the wheel until its OK.
        Click("Canvas/RewardScreen/Card/Back");
        Step(1.5);
      }
      Click("Canvas/FortuneSpinWheel/Card/Back");
      Step(1.5);
    }
  }

  std::vector<std::string> refused_;
  int powerUpsUsed_ = 0, purchases_ = 0, spins_ = 0, claims_ = 0, calendarAbsent_ = 0;

 private:
  LevelBot::Protocol ask_;
};

}  // namespace

int RunSoak(int levels, std::uint64_t seed, bool judgeFrameTime,
            const std::shared_ptr<const GameContent>& content, std::ostream& out) {
  wh::SetLogToStderr(false);  // the rows are the output; the log is read through the protocol
  std::string tpl = (fs::temp_directory_path() / "wordheap-soak-XXXXXX").string();
  if (!::mkdtemp(tpl.data())) {
    out << "soak: cannot make a scratch data folder\n";
    return 1;
  }
  const fs::path dir = tpl;
  int code = 0;
  {
    wh::Host host(wh::HostOptions{.dataDir = dir, .seed = seed, .logToFile = false});
    host.Start(GameScenes(content));
    wh::AutomationServer server(host, wh::MakeHostHooks(host, nullptr));
    FrameClock clock;
    const LevelBot::Protocol protocol =
        clock.Wrap([&server](const Json& request) { return server.Handle(request.dump()); });
    SoakPlayer player(protocol);
    LevelBot bot(protocol);
    player.SetPref("hintpref", kStartStock);
    player.SetPref("restorepref", kStartStock);
    player.SetPref("timerpref", kStartStock);
    player.SetPref("blowpref", kStartStock);
    player.SetPref("starvalue", kStartStars);
    player.Do({{"cmd", "clock"}, {"now", DayClock(0)}});
    player.Step(2.0);

    char line[256];
    std::snprintf(line, sizeof line, "%5s  %-9s %4s %-4s %5s %4s %8s %9s %8s  %s\n", "level", "word", "size",
                  "won", "taps", "pups", "frames", "frame ms", "RSS MB", "why");
    out << line << std::flush;
    std::vector<SoakLevel> rows;
    std::vector<std::string> errorLines;
    std::size_t logCursor = 0;
    int visits = 0, won = 0;
    for (int level = 0; level < levels; ++level) {
      SoakLevel row;
      row.level = level;
      const int usedBefore = player.powerUpsUsed_;
      const PowerUp& powerUp = kPowerUps[static_cast<std::size_t>(level) % std::size(kPowerUps)];
      bot.SetAfterTap([&](const LevelOutcome& o) {
        if (o.taps == 1) {
          row.letters = player.Get("GameManager", "numberOfLetterLeft").get<int>();
          row.items = player.Get("GameManager", "itemNo").get<int>();
          row.frameMs = player.TimeFrames(kTimedFrames, kTimedRuns);
          if (level % kShopEvery == kShopEvery - 1) player.VisitShop();
        }
        if (o.taps == kPowerUpAfterTap) player.UsePowerUp(powerUp);
      });
      clock.Reset();
      row.outcome = bot.Play(level);
      row.frames = clock.frames();
      row.powerUps = player.powerUpsUsed_ - usedBefore;
      won += row.outcome.won ? 1 : 0;
      if (row.outcome.won && level % kMenuEvery == kMenuEvery - 1) player.VisitMenu(++visits);
      const Json log = player.Do({{"cmd", "log"}, {"since", logCursor}});
      logCursor = log.value("next", logCursor);
      for (const Json& l : log.value("lines", Json::array()))
        if (l.is_string() && SoakFigures::IsErrorLine(l.get<std::string>()))
          errorLines.push_back("level " + std::to_string(level) + ": " + l.get<std::string>());
      row.residentMb = ResidentMb();
      const std::string size =
          row.letters >= 0 ? std::to_string(row.letters) + "+" + std::to_string(row.items) : std::string("?");
      std::snprintf(line, sizeof line, "%5d  %-9s %4s %-4s %5d %4d %8lld %9.3f %8.1f  %s\n", level,
                    LevelWord(*content, level).c_str(), size.c_str(), row.outcome.won ? "yes" : "NO",
                    row.outcome.taps, row.powerUps, static_cast<long long>(row.frames), row.frameMs,
                    row.residentMb, row.outcome.why.substr(0, 100).c_str());
      out << line << std::flush;
      rows.push_back(row);
    }

    // The figures.
    out << "soak: " << levels << " levels in one process, " << won << " won; " << player.powerUpsUsed_
        << " power-ups used, " << player.purchases_ << " shop purchases, " << player.spins_
        << " wheel spins, " << player.claims_ << " calendar claims over " << visits << " menu visits";
    if (player.calendarAbsent_ > 0)
      out << " (the menu had no calendar screen on " << player.calendarAbsent_ << ")";
    out << "\n";
    bool memoryOk = true, timeOk = true;
    if (const auto growth = SoakFigures::MemoryGrowth(rows, kMemoryBaseLevel)) {
      memoryOk = *growth <= kMaxMemoryGrowth;
      std::snprintf(
          line, sizeof line,
          "soak: resident memory %.1f MB after level %d, %.1f MB at the end: %+.1f %% (limit +%.0f %%) %s\n",
          rows[kMemoryBaseLevel - 1].residentMb, kMemoryBaseLevel - 1, rows.back().residentMb,
          100.0 * *growth, 100.0 * kMaxMemoryGrowth, memoryOk ? "ok" : "TOO MUCH");
      out << line;
    } else {
      out << "soak: resident memory not judged: fewer than " << kMemoryBaseLevel + 1 << " levels\n";
    }
    if (const SoakFigures::Pair p = SoakFigures::SameSizePair(rows); p.first) {
      const double ratio = p.last->frameMs / p.first->frameMs;
      timeOk = ratio <= 1.0 + kMaxFrameTimeGrowth || !judgeFrameTime;
      std::snprintf(
          line, sizeof line,
          "soak: frame time %.3f ms at level %d against %.3f ms at level %d (size %d+%d): ratio %.3f "
          "(limit %.2f) %s\n",
          p.last->frameMs, p.last->level, p.first->frameMs, p.first->level, p.last->letters, p.last->items,
          ratio, 1.0 + kMaxFrameTimeGrowth,
          !judgeFrameTime ? "(a figure only)"
          : timeOk        ? "ok"
                          : "TOO SLOW");
      out << line;
    } else {
      out << "soak: frame time not judged: no two levels of the same size\n";
    }
    out << "soak: " << errorLines.size() << " error line(s) in the log\n";
    for (const std::string& e : errorLines) out << "  " << e << "\n";
    if (!player.refused_.empty()) {
      out << "soak: " << player.refused_.size() << " request(s) of the soak refused:\n";
      for (std::size_t i = 0; i < std::min<std::size_t>(player.refused_.size(), 10); ++i)
        out << "  " << player.refused_[i].substr(0, 300) << "\n";
    }
    code = memoryOk && timeOk && errorLines.empty() && player.refused_.empty() ? 0 : 1;
    out << "soak: " << (code == 0 ? "passed" : "FAILED") << "\n" << std::flush;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return code;
}

// The level bot on the real match, in process: it wins through taps alone, sends nothing that
// writes game state, and tells a loss for what it was. And the level and seed lists it is given.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/bot/Autoplay.h"
#include "game/bot/LevelBot.h"
#include "game/content/GameData.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// A headless game on the start screen, its protocol, and every request the bot sent.
struct BotTable {
  TempDir dir;
  wh::Host host;
  std::unique_ptr<wh::AutomationServer> server;
  std::vector<Json> sent;
  // Each tap: the copy under the finger when the bot sent it, and whether the tap took it.
  struct TapSeen {
    std::uint64_t under = 0;
    bool pinnedBefore = false, looked = false, taken = false;
  };
  std::vector<TapSeen> taps;

  explicit BotTable(std::uint64_t seed = 1)
      : host(wh::HostOptions{.dataDir = dir.path(), .seed = seed, .logToFile = false}) {
    wh::SetLogToStderr(false);
    RegisterGameTypes();
    host.Start(GameScenes(ShippedGameContent()));
    server = std::make_unique<wh::AutomationServer>(host, wh::MakeHostHooks(host, nullptr));
  }
  LevelOutcome Play(int level) {
    LevelBot bot([this](const Json& r) {
      sent.push_back(r);
      if (r["cmd"] == "step" && !taps.empty() && !taps.back().looked && r.contains("frames") &&
          r["frames"].get<int>() > 0) {
        // The tap is taken in the next frame: look right then, before the copy can be merged
        // away, and run the rest of the frames after.
        TapSeen& tap = taps.back();
        tap.looked = true;
        server->Handle(Json{{"cmd", "step"}, {"frames", 1}}.dump());
        // Taking a copy into the bar pins it (a kinematic body); no merge step undoes that.
        tap.taken = !tap.pinnedBefore && Pinned(tap.under);
        return server->Handle(Json{{"cmd", "step"}, {"frames", r["frames"].get<int>() - 1}}.dump());
      }
      Json answer = server->Handle(r.dump());
      if (r["cmd"] == "tap") {
        const Json& hit = answer["hit"];
        const std::uint64_t under = hit.is_object() ? hit.value("id", std::uint64_t{0}) : 0;
        taps.push_back({under, under != 0 && Pinned(under)});
      }
      return answer;
    });
    return bot.Play(level, 10.0);
  }
  bool Pinned(std::uint64_t id) {
    const Json a = server->Handle(
        Json{{"cmd", "get"}, {"id", id}, {"component", "Rigidbody"}, {"field", "isKinematic"}}.dump());
    return a.value("value", false) == true;
  }
};

}  // namespace

TEST(LevelBot, WinsLevelOneThroughTapsAndSendsNoWrites) {
  BotTable t;
  const LevelOutcome o = t.Play(1);
  EXPECT_TRUE(o.won) << o.why;
  // DOG and two item triples: five merges, and at least one tap for each of the 15 copies.
  EXPECT_EQ(o.merges, 5);
  EXPECT_GE(o.taps, 15);
  EXPECT_GT(o.secondsLeft, 0.0);
  EXPECT_LT(o.secondsLeft, 300.0);
  std::set<std::string> commands;
  for (const Json& r : t.sent) {
    const std::string cmd = r["cmd"];
    commands.insert(cmd);
    if (cmd == "prefs" && r["op"] == "set") {
      EXPECT_EQ(r["key"], "SavedLevel") << r.dump();
    }
  }
  for (const std::string& c : commands)
    EXPECT_TRUE(std::set<std::string>({"prefs", "load", "step", "get", "list", "probe", "tap"}).count(c) == 1)
        << "the bot sent a '" << c << "' request";
  EXPECT_TRUE(commands.count("tap"));
}

// The game takes a tap in the next frame, after that frame's physics step: on level 55 with
// seed 2 a pancake stack still tumbling beside an R slid under the finger in that step, and
// became the seventh piece. A tap must take the copy that was under the finger.
TEST(LevelBot, EveryTapTakesTheCopyThatWasUnderTheFinger) {
  for (const auto& [level, seed] : {std::pair{55, 2}, {51, 2}}) {
    BotTable t(seed);
    const LevelOutcome o = t.Play(level);
    EXPECT_TRUE(o.won) << "level " << level << " seed " << seed << ": " << o.why;
    ASSERT_EQ(static_cast<int>(t.taps.size()), o.taps);
    for (std::size_t i = 0; i < t.taps.size(); ++i) {
      EXPECT_NE(t.taps[i].under, 0u) << "level " << level << " tap " << i << " was on nothing";
      EXPECT_TRUE(t.taps[i].taken) << "level " << level << " seed " << seed << " tap " << i
                                   << " missed copy #" << t.taps[i].under;
    }
  }
}

TEST(LevelBot, ALevelLostByTheClockIsReportedAsSuch) {
  BotTable t;
  // Saved progress with one second per level: no one clears DOG and two triples in that time.
  wh::Prefs::SetFloat("TimeSetting", 1.0f);
  const LevelOutcome o = t.Play(1);
  EXPECT_FALSE(o.won);
  EXPECT_EQ(o.why, "time out");
  EXPECT_LE(o.secondsLeft, 0.0);
  EXPECT_LT(o.merges, 5);
}

TEST(AutoplayLists, NumbersAndRanges) {
  struct Case {
    const char* text;
    std::vector<std::int64_t> want;  // empty: refused
  };
  for (const Case& c : {Case{"0-3", {0, 1, 2, 3}}, Case{"7", {7}}, Case{"0-2,75,250", {0, 1, 2, 75, 250}},
                        Case{"5-5", {5}}, Case{"", {}}, Case{"3-1", {}}, Case{"1,,2", {}}, Case{"-1", {}},
                        Case{"a", {}}, Case{"1-", {}}, Case{"2000000", {}}, Case{"1-2-3", {}}}) {
    std::string error;
    const auto got = ParseNumberList(c.text, 0, 1'000'000, &error);
    if (c.want.empty()) {
      EXPECT_FALSE(got.has_value()) << "'" << c.text << "' was taken";
      EXPECT_FALSE(error.empty()) << c.text;
    } else {
      ASSERT_TRUE(got.has_value()) << "'" << c.text << "': " << error;
      EXPECT_EQ(*got, c.want) << c.text;
    }
  }
}

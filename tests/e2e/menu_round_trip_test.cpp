// From the main menu of a fresh install through Play into a level, then Home from the pause
// screen back to the menu, which now greets a returning player; all through the real binary.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

struct MenuRoundTrip : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  Game game{{"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "3"},
            errFile};
  MatchPlayer p{game};

  void SetUp() override { ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY; }
  Json Scene() { return p.Do({{"cmd", "scene"}}); }
  double PlayScale() { return p.Object("Canvas/Play").value("scale", -1.0); }
};

}  // namespace

TEST_F(MenuRoundTrip, FromTheMenuThroughPlayIntoALevelAndBackHome) {
  ASSERT_EQ(Scene()["name"], "MainMenu");
  EXPECT_EQ(p.PrefInt("FirstPlay"), 0);
  EXPECT_EQ(PlayScale(), 0.0) << "a fresh install's Play waits for the entrance";

  p.EnterMatch(2);
  EXPECT_EQ(p.PrefInt("FirstPlay"), 1) << "the first entrance completed";
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Level"), "LEVEL 2");
  EXPECT_FALSE(p.Copies().empty()) << "the level's heap is on the table";

  p.Do({{"cmd", "click"}, {"path", "Canvas/HUD/Top/Pause"}});
  p.StepSeconds(1.1);
  ASSERT_TRUE(p.Shown("Canvas/PauseScreen"));
  p.Do({{"cmd", "click"}, {"path", "Canvas/PauseScreen/Card/Home"}});
  for (int i = 0; i < 5 * e2e::kFramesPerSecond && Scene()["index"] != 0; ++i) p.Step(1);
  ASSERT_EQ(Scene()["name"], "MainMenu") << "Home leads back to the menu";

  // The returning player's entrance: Play is there 3 s after the menu opens, and takes the
  // player into the same level again.
  p.StepSeconds(3.1);
  EXPECT_EQ(PlayScale(), 1.0);
  EXPECT_EQ(p.TextAt("Canvas/Buttom/Level"), "LEVEL 2") << "the menu shows the level Play opens";
  p.EnterMatch(2, 0.5);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Level"), "LEVEL 2");
}

// A player who looks around the menu first: the calendar greets a fresh install and pays its
// first day; the prize wheel opens from the left column, spins once and pays its piece; the
// calendar opens again from the right column with nothing due, and the next day has the second
// day waiting; every panel closes back onto the menu, and Play still takes the player in.
TEST_F(MenuRoundTrip, FromTheMenuToTheWheelAndTheCalendarAndBack) {
  const std::string calendar = "Canvas/DailyRewardsScreen/Calendar";
  const std::string days = calendar + "/PanelDailyRewards";
  p.Do({{"cmd", "clock"}, {"now", "2026-12-24T09:00:00.0000000+01:00"}});
  p.CloseFirstCalendar();
  EXPECT_EQ(p.PrefInt("LastReward"), 1) << "the first day was claimed";
  for (int i = 0; i < 5 * e2e::kFramesPerSecond && PlayScale() < 1.0; ++i) p.Step(1);
  ASSERT_EQ(PlayScale(), 1.0) << "closing the calendar brought the menu in";

  auto stocks = [&] {
    return p.PrefInt("hintpref") + p.PrefInt("restorepref") + p.PrefInt("timerpref") + p.PrefInt("blowpref");
  };
  const int before = stocks();
  ASSERT_TRUE(p.ClickOnceReady("Canvas/Left/WheelButton"));
  ASSERT_TRUE(p.ClickOnceReady("Canvas/FortuneSpinWheel/Card/Spin"));
  p.Step(1);
  EXPECT_EQ(p.Field("SpinWheel", "isSpinning"), true);
  EXPECT_NE(game.Ask(Json{{"cmd", "click"}, {"path", "Canvas/FortuneSpinWheel/Card/Back"}}.dump())
                .value("error", std::string())
                .find("not interactable"),
            std::string::npos)
      << "back cannot be pressed while the wheel turns";
  for (int i = 0; i < 10 * e2e::kFramesPerSecond && p.Field("SpinWheel", "isSpinning") == true; ++i) p.Step(1);
  ASSERT_EQ(p.Field("SpinWheel", "isSpinning"), false);
  EXPECT_TRUE(p.Shown("Canvas/FortuneSpinWheel")) << "back could not be pressed during the spin";
  const int won = stocks() - before;
  EXPECT_GE(won, 1) << "the piece paid";
  EXPECT_LE(won, 3);
  ASSERT_TRUE(p.ClickOnceReady("Canvas/RewardScreen/Card/Back"));
  ASSERT_TRUE(p.ClickOnceReady("Canvas/FortuneSpinWheel/Card/Back"));
  for (int i = 0; i < 3 * e2e::kFramesPerSecond && p.Shown("Canvas/FortuneSpinWheel"); ++i) p.Step(1);
  EXPECT_FALSE(p.Shown("Canvas/FortuneSpinWheel"));
  EXPECT_FALSE(p.Shown("Canvas/RewardScreen"));

  // Later that day nothing is due: the calendar says when (the claim was some seconds after 9),
  // and closes onto the menu as it was.
  p.Do({{"cmd", "clock"}, {"now", "2026-12-24T15:00:00.0000000+01:00"}});
  ASSERT_TRUE(p.ClickOnceReady("Canvas/Right/DailyRewardsButton"));
  for (int i = 0; i < 3 * e2e::kFramesPerSecond && !p.Shown(calendar); ++i) p.Step(1);
  ASSERT_TRUE(p.Shown(calendar));
  EXPECT_FALSE(p.Shown(days + "/Claim"));
  EXPECT_NE(p.TextAt(days + "/SkipTimerBtn/TimeDue").find(">18:00:0"), std::string::npos)
      << p.TextAt(days + "/SkipTimerBtn/TimeDue");
  ASSERT_TRUE(p.ClickOnceReady(days + "/Close"));
  for (int i = 0; i < 3 * e2e::kFramesPerSecond && p.Shown(calendar); ++i) p.Step(1);
  EXPECT_FALSE(p.Shown(calendar));
  EXPECT_EQ(PlayScale(), 1.0);

  // The next morning the second day waits.
  p.Do({{"cmd", "clock"}, {"now", "2026-12-25T09:30:00.0000000+01:00"}});
  ASSERT_TRUE(p.ClickOnceReady("Canvas/Right/DailyRewardsButton"));
  ASSERT_TRUE(p.ClickOnceReady(days + "/Claim"));
  EXPECT_EQ(p.PrefInt("LastReward"), 2);
  ASSERT_TRUE(p.ClickOnceReady(calendar + "/PanelReward/Card/CloseReward"));
  ASSERT_TRUE(p.ClickOnceReady(days + "/Close"));
  for (int i = 0; i < 3 * e2e::kFramesPerSecond && p.Shown(calendar); ++i) p.Step(1);
  EXPECT_FALSE(p.Shown(calendar));

  ASSERT_TRUE(p.ClickOnceReady("Canvas/Play"));
  for (int i = 0; i < 5 * e2e::kFramesPerSecond && Scene()["index"] != 1; ++i) p.Step(1);
  EXPECT_EQ(Scene()["name"], "Game");
}

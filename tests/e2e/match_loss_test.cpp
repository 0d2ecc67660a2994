// Losing and coming back: a bar filled with seven different pieces, a countdown that runs out,
// and the paid continue on the lose pop-up, with enough coins and with one coin short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::kFramesPerSecond;
using e2e::MatchPlayer;

// Four letters and four item triples: eight kinds, so seven different ones can fill the bar.
constexpr int kLevelWithItems = 6;
constexpr int kLosePopupFrames = 2 * kFramesPerSecond;

struct MatchLoss : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  Game game{{"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "11"},
            errFile};
  MatchPlayer p{game};

  void SetUp() override { ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY; }

  // Seven different pieces into the bar; returns the frame of the seventh tap.
  int FillTheBar() {
    p.EnterMatch(kLevelWithItems);
    EXPECT_TRUE(p.FillBarWithDifferentKinds(7)) << "the table ran out of new kinds";
    EXPECT_EQ(p.KindsInBar().size(), 7u);
    EXPECT_EQ(p.Field("GameManager", "gameOver"), true) << "the seventh piece ends the match at once";
    return p.Frame();
  }
  // Waits for the lose pop-up to come and slide fully in, as a player waits before pressing on it;
  // returns the frame it came on, or -1.
  int LosePopupArrives() {
    if (p.StepUntil([&] { return p.Shown("Canvas/LosePopup"); }, 2 * kLosePopupFrames) < 0) return -1;
    const int shown = p.Frame();
    p.StepUntil(
        [&] { return std::abs(p.Object("Canvas/LosePopup")["localPosition"][0].get<double>()) < 2.0; },
        2 * kFramesPerSecond);
    return shown;
  }

  std::vector<std::string> Log(std::size_t since) {
    return p.Do({{"cmd", "log"}, {"since", since}})["lines"].get<std::vector<std::string>>();
  }
  std::size_t LogMark() { return p.Do({{"cmd", "log"}, {"since", 0}})["next"].get<std::size_t>(); }
};

}  // namespace

TEST_F(MatchLoss, ASeventhDifferentPieceStopsTheClockAndShowsTheLosePopupTwoSecondsLater) {
  const int seventh = FillTheBar();
  EXPECT_EQ(p.Field("Timer", "timerIsRunning"), false);
  const double left = p.Field("Timer", "timeRemaining").get<double>();
  EXPECT_GT(left, 0.0);

  // The lost match takes no more pieces, while the player still sees the table.
  std::vector<Json> top = p.OnTop();
  std::erase_if(top, [](const Json& c) { return c.contains("tapAt"); });
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(p.Do({{"cmd", "tap"}, {"id", top.front()["id"]}})["hit"].value("id", Json()), top.front()["id"]);
  p.Step(2);
  EXPECT_EQ(p.TileBar().size(), 7u);

  const int shown = LosePopupArrives();
  ASSERT_GE(shown, 0) << "no lose pop-up";
  EXPECT_GE(shown - seventh, kLosePopupFrames - 2)
      << "the pop-up comes two seconds of game time after the tap";
  EXPECT_LE(shown - seventh, kLosePopupFrames + 3);
  p.StepSeconds(1.0);
  EXPECT_TRUE(p.Shown("Canvas/LosePopup"));
  EXPECT_EQ(p.Field("Timer", "timeRemaining").get<double>(), left) << "the clock stands still";
  EXPECT_EQ(p.TileBar().size(), 7u);
}

TEST_F(MatchLoss, ACountdownThatRunsOutLosesTheLevel) {
  p.SetPref("TimeSetting", 3.0);
  const std::size_t mark = LogMark();
  p.EnterMatch(1);
  EXPECT_NEAR(p.Field("Timer", "timeRemaining").get<double>(), 1.0, 0.05) << "3 s less the 2 s the heap took";
  EXPECT_EQ(p.Field("GameManager", "gameOver"), false);

  const int toTimeout =
      p.StepUntil([&] { return p.Field("GameManager", "gameOver") == true; }, 3 * kFramesPerSecond);
  EXPECT_NEAR(toTimeout, kFramesPerSecond, 3);
  EXPECT_EQ(p.Field("Timer", "timeRemaining"), 0.0);
  EXPECT_EQ(p.Field("Timer", "timerIsRunning"), false);
  EXPECT_TRUE(p.TileBar().empty()) << "lost on time alone";
  const int lost = p.Frame();
  const int shown = LosePopupArrives();
  ASSERT_GE(shown, 0) << "no lose pop-up";
  EXPECT_GE(shown - lost, kLosePopupFrames - 2);
  EXPECT_LE(shown - lost, kLosePopupFrames + 3);

  const std::vector<std::string> lines = Log(mark);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Time has run out!"), 1) << "said once, when it happened";
}

TEST_F(MatchLoss, AContinueFor100CoinsEmptiesTheBarBackIntoTheTray) {
  p.SetPref("coinspref", 100);
  FillTheBar();
  ASSERT_GE(LosePopupArrives(), 0) << "no lose pop-up";
  std::map<int, int> lostKinds = p.KindsInBar();
  std::set<std::uint64_t> lostIds = p.TileBarIds();
  std::set<std::uint64_t> onTable;
  for (const Json& c : p.Copies())
    if (!lostIds.count(c["id"].get<std::uint64_t>())) onTable.insert(c["id"].get<std::uint64_t>());

  p.Do({{"cmd", "click"}, {"path", "Canvas/LosePopup/Card/UseCoins"}});
  p.Step(1);
  EXPECT_EQ(p.PrefInt("coinspref"), 0);
  EXPECT_EQ(p.Field("MenuManager", "goldCoin"), 0);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Coins/Value"), "0");
  // The bar's pieces go at once; the bar itself lets go of them 0.7 s after the click.
  EXPECT_TRUE(p.TileBar().empty());
  const int frames =
      p.StepUntil([&] { return p.Field("GameManager", "tileBar").empty(); }, 2 * kFramesPerSecond);
  EXPECT_NEAR(frames, 0.7 * kFramesPerSecond, 3) << "the bar empties 0.7 s after the click";

  // The seven come back as new pieces of the same kinds, fall into the tray and play on.
  p.StepSeconds(1.5);
  std::map<int, int> returnedKinds;
  std::vector<Json> returned;
  for (const Json& c : p.Copies()) {
    const auto id = c["id"].get<std::uint64_t>();
    EXPECT_EQ(lostIds.count(id), 0u) << "the bar's own pieces are gone";
    if (onTable.count(id)) continue;
    returned.push_back(c);
    ++returnedKinds[c["kind"].get<int>()];
    const Json& at = c["position"];
    EXPECT_TRUE(at[0] > -2.8 && at[0] < 2.3 && at[1] > -1.5 && at[1] < 3.0 && at[2] > -9.9 && at[2] < -3.1)
        << "in the tray: " << at.dump();
  }
  EXPECT_EQ(returnedKinds, lostKinds);
  EXPECT_EQ(p.Field("GameManager", "gameOver"), false);
  EXPECT_EQ(p.Field("Timer", "timerIsRunning"), true);
  EXPECT_FALSE(p.Shown("Canvas/LosePopup")) << "the pop-up slid away";

  std::set<std::uint64_t> returnedIds;
  for (const Json& c : returned) returnedIds.insert(c["id"].get<std::uint64_t>());
  ASSERT_TRUE(p.TapBest([&](const Json& c) {
    return returnedIds.count(c["id"].get<std::uint64_t>()) ? 0 : -1;
  })) << "no returned piece can be tapped";
  EXPECT_EQ(p.TileBar().size(), 1u);
}

TEST_F(MatchLoss, AContinueWith99CoinsIsRefusedWithTheNotEnoughCoinsPopup) {
  p.SetPref("coinspref", 99);
  FillTheBar();
  ASSERT_GE(LosePopupArrives(), 0) << "no lose pop-up";
  EXPECT_FALSE(p.Shown("Canvas/NotEnoughCoins"));
  p.Do({{"cmd", "click"}, {"path", "Canvas/LosePopup/Card/UseCoins"}});
  p.Step(1);
  EXPECT_TRUE(p.Shown("Canvas/NotEnoughCoins"));
  p.StepSeconds(1.5);
  EXPECT_EQ(p.PrefInt("coinspref"), 99);
  EXPECT_EQ(p.Field("MenuManager", "goldCoin"), 99);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Coins/Value"), "99");
  EXPECT_EQ(p.TileBar().size(), 7u) << "the bar stays as it was";
  EXPECT_EQ(p.Field("GameManager", "gameOver"), true);
  EXPECT_TRUE(p.Shown("Canvas/LosePopup"));
}

// Winning as a player does: from the start screen into the tutorial, pieces tapped off the top
// of the heap until the word is spelt, the win pop-up and its pay, then on to the next level.
#include <gtest/gtest.h>

#include <map>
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

struct MatchWin : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  std::vector<std::string> Args() const {
    return {"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "7"};
  }

  // What the tutorial paid, read at the frame its last merge ended and once the pop-up is up.
  struct TutorialWin {
    int coinsBefore = 0, starsAtLastMerge = 0, coinsAtLastMerge = 0;
    int coinsAfter = 0, starsAfter = 0;
  };

  TutorialWin WinTutorial(MatchPlayer& p) {
    TutorialWin w;
    w.coinsBefore = p.PrefInt("coinspref");
    p.EnterMatch(0);
    EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Level"), "TUTORIAL");

    const e2e::LevelRecord tutorial = e2e::ReadLevelRecord(0);
    std::map<int, int> expected, dealt;
    for (int k : tutorial.letterKinds()) expected[k] += 3;
    for (const Json& c : p.Copies()) ++dealt[c["kind"].get<int>()];
    EXPECT_EQ(dealt, expected) << "three pieces of each letter of '" << tutorial.word << "' and nothing else";

    const int taps = p.PlayToWin();
    EXPECT_EQ(taps, 3 * static_cast<int>(tutorial.letterKinds().size()))
        << "every tap landed on the piece aimed at";
    w.starsAtLastMerge = p.PrefInt("starvalue");
    w.coinsAtLastMerge = p.PrefInt("coinspref");

    const int frames = p.StepUntil([&] { return p.Shown("Canvas/WinPopup"); }, 3 * kFramesPerSecond);
    EXPECT_GE(frames, kFramesPerSecond - 3) << "the win pop-up waits about a second";
    EXPECT_LE(frames, kFramesPerSecond + 5);
    w.coinsAfter = p.PrefInt("coinspref");
    w.starsAfter = p.PrefInt("starvalue");
    return w;
  }
};

}  // namespace

TEST_F(MatchWin, TheTutorialIsWonByTappingTriplesAndPaysTwoCoinsAndAStar) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY;
  MatchPlayer p(game);
  const TutorialWin w = WinTutorial(p);

  EXPECT_EQ(w.coinsAtLastMerge, w.coinsBefore) << "merges pay stars, not coins";
  EXPECT_EQ(w.coinsAfter, w.coinsBefore + 2);
  EXPECT_EQ(w.starsAfter, w.starsAtLastMerge + 1);
  EXPECT_EQ(p.Field("MenuManager", "goldCoin"), w.coinsBefore + 2);
  EXPECT_EQ(p.Field("MenuManager", "gameIsPause"), true) << "the pop-up holds the match";

  // The pop-up slides in and stays; the win is paid once however long it is looked at.
  p.StepSeconds(2.0);
  EXPECT_TRUE(p.Shown("Canvas/WinPopup"));
  EXPECT_NEAR(p.Object("Canvas/WinPopup")["localPosition"][0].get<double>(), 0.0, 5.0);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Coins/Value"), std::to_string(w.coinsAfter));
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Stars/Value"), std::to_string(w.starsAfter));
  EXPECT_EQ(p.PrefInt("coinspref"), w.coinsAfter);
  EXPECT_EQ(p.PrefInt("starvalue"), w.starsAfter);

  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
  Game again(Args(), errFile);
  MatchPlayer q(again);
  EXPECT_EQ(q.PrefInt("coinspref"), w.coinsAfter) << "the pay is saved";
  EXPECT_EQ(q.PrefInt("starvalue"), w.starsAfter);
  EXPECT_EQ(q.PrefInt("SavedLevel"), 0) << "only Next Level moves the saved level on";
}

TEST_F(MatchWin, NextLevelSavesTheLevelPaysTheBonusAndDealsTheNextWord) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  const TutorialWin w = WinTutorial(p);
  ASSERT_TRUE(p.Shown("Canvas/WinPopup"));
  // The pop-up's buttons unlock 2 s after it opens.
  p.StepSeconds(2.1);

  p.Do({{"cmd", "click"}, {"path", "Canvas/WinPopup/Card/NextLevel"}});
  const int frames =
      p.StepUntil([&] { return p.TextAt("Canvas/HUD/Top/Level") == "LEVEL 1"; }, 3 * kFramesPerSecond);
  ASSERT_GE(frames, 0) << "the match did not reload with level 1";
  EXPECT_EQ(p.PrefInt("SavedLevel"), 1);
  EXPECT_EQ(p.Field("GameManager", "levelNo"), 1);
  EXPECT_EQ(p.PrefInt("coinspref"), w.coinsAfter + 50);
  EXPECT_EQ(p.PrefInt("starvalue"), w.starsAfter + 5);

  // A fresh match: nothing carried over from the won one, the next record's pieces dealt.
  p.StepSeconds(2.0);
  EXPECT_FALSE(p.Shown("Canvas/WinPopup"));
  EXPECT_EQ(p.Field("MenuManager", "gameIsPause"), false);
  EXPECT_EQ(p.Field("GameManager", "gameOver"), false);
  EXPECT_TRUE(p.TileBar().empty());
  const e2e::LevelRecord next = e2e::ReadLevelRecord(1);
  EXPECT_EQ(p.Field("GameManager", "numberOfLetterLeft"), static_cast<int>(next.letterKinds().size()));
  EXPECT_EQ(p.Field("GameManager", "itemNo"), next.itemNo);
  std::map<int, int> letters, expected;
  int items = 0;
  for (const Json& c : p.Copies()) {
    const int k = c["kind"].get<int>();
    if (k <= 36)
      ++letters[k];
    else
      ++items;
  }
  for (int k : next.letterKinds()) expected[k] += 3;
  EXPECT_EQ(letters, expected) << "the letters of '" << next.word << "'";
  EXPECT_EQ(items, 3 * next.itemNo);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Coins/Value"), std::to_string(w.coinsAfter + 50));

  // The level is playable: the clock runs and a tap puts a piece in the bar.
  const double t0 = p.Field("Timer", "timeRemaining").get<double>();
  p.StepSeconds(1.0);
  EXPECT_NEAR(p.Field("Timer", "timeRemaining").get<double>(), t0 - 1.0, 0.05);
  EXPECT_TRUE(p.TapBest([](const Json&) { return 0; }));
  EXPECT_EQ(p.TileBar().size(), 1u);
}

TEST_F(MatchWin, ATripleClosedRightAfterAMergeMergesNoLaterThanAFreshOne) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  p.EnterMatch(0);
  const auto kindOf = [](const Json& c) { return c["kind"].get<int>(); };
  const auto ofKind = [&](int k) { return [&, k](const Json& c) { return kindOf(c) == k ? 0 : -1; }; };

  // Two of one letter wait in the bar while a triple of another merges.
  const std::vector<Json> top = p.OnTop();
  ASSERT_FALSE(top.empty());
  const int waiting = kindOf(top.front());
  ASSERT_TRUE(p.TapBest(ofKind(waiting)));
  ASSERT_TRUE(p.TapBest(ofKind(waiting)));
  int merging = 0;
  for (const Json& c : p.Copies())
    if (kindOf(c) != waiting) merging = kindOf(c);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(p.TapBest(ofKind(merging)));
  p.SettleMerges();
  const int mergeEnded = p.Frame();
  ASSERT_EQ(p.TileBar().size(), 2u);

  // A quick player closes the waiting pair on the next frame. Merge steps started while the last
  // triple was pending are still waiting and may take the new triple up early; either way it
  // merges no later than a merge found afresh would (0.4 s).
  const int left = p.Field("GameManager", "numberOfLetterLeft").get<int>();
  ASSERT_TRUE(p.TapBest(ofKind(waiting)));
  ASSERT_LE(p.Frame() - mergeEnded, 2) << "the third piece came at once";
  const int frames =
      p.StepUntil([&] { return p.Field("GameManager", "numberOfLetterLeft") == left - 1; }, kFramesPerSecond);
  ASSERT_GE(frames, 0) << "the triple never merged";
  EXPECT_LE(frames, 0.45 * kFramesPerSecond);
  EXPECT_TRUE(p.TileBar().empty());
}

// How a match ends: a cleared level pays once and asks for the win screen; a full bar with no
// triple stops the clock, ends the match and brings the lose pop-up 2 s of game time later.

#include "engine/ui/Text.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// The item kinds a level dropped, in the order their triples were made.
std::vector<int> ItemKinds(GameManager& gm) {
  std::vector<int> out;
  for (const auto& c : gm.itemsInCurrentLevel)
    if (c->CompareTag("Items") && std::find(out.begin(), out.end(), KindOf(c)) == out.end())
      out.push_back(KindOf(c));
  return out;
}
}  // namespace

TEST(WinLoss, ClearedLevelPaysTwoCoinsAndOneStarOnceHoweverManyTicksPass) {
  MatchSetup s;
  s.level = 11;
  s.records[11] = Record("CAT", 2);
  s.ints[keys::kCoins] = 10;
  s.ints[keys::kStars] = 20;
  Match m(s);
  m.Ready();
  GameManager& gm = m.gm();
  prefmanager& pm = *prefmanager::instance;
  const auto items = ItemKinds(gm);
  ASSERT_EQ(items.size(), 2u);

  // Four of the five merges: nothing is paid for the level yet.
  for (int k : {Letter('C'), items[0], Letter('A'), items[1]}) m.Merge(k);
  m.Seconds(0.5f);
  EXPECT_EQ(pm.GetCoinsvalue(), 10);
  EXPECT_EQ(MenuManager::instance->goldCoin, 10);
  const int starsBefore = pm.GetStarvalue();
  const int collected = gm.collectedStars;

  m.Merge(Letter('T'));
  const int starsAfterMerge = pm.GetStarvalue();
  m.Frames(1);  // the win check
  EXPECT_EQ(pm.GetCoinsvalue(), 12);
  EXPECT_EQ(MenuManager::instance->goldCoin, 12);
  EXPECT_EQ(LabelOf(GamePlayController::instance->TotalCoins), "12");
  EXPECT_EQ(pm.GetStarvalue(), starsAfterMerge + 1);
  EXPECT_EQ(LabelOf(GamePlayController::instance->TotalStars), std::to_string(starsAfterMerge + 1));
  EXPECT_EQ(gm.totalStars, 20 + gm.collectedStars);
  EXPECT_GT(gm.collectedStars, collected);
  EXPECT_GT(starsAfterMerge, starsBefore);

  // Every tick until the pause asks again, and none pays again.
  m.Seconds(3.0f);
  EXPECT_TRUE(MenuManager::gameIsPause);
  EXPECT_EQ(pm.GetCoinsvalue(), 12);
  EXPECT_EQ(pm.GetStarvalue(), starsAfterMerge + 1);
  EXPECT_EQ(gm.totalStars, 20 + gm.collectedStars);
}

TEST(WinLoss, FullBarWithNoTripleStopsTheClockAndShowsTheLosePopupTwoSecondsLater) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record("ABCD", 0);
  Match m(s);
  m.Ready();
  GameManager& gm = m.gm();
  Timer& timer = *gm.timer;
  const int A = Letter('A'), B = Letter('B'), C = Letter('C'), D = Letter('D');
  for (int k : {A, A, B, B, C, C}) {
    m.Tap(k);
    m.Frames(1);
    ASSERT_FALSE(gm.gameOver);
  }
  m.Tap(D);
  m.Frames(1);
  EXPECT_TRUE(gm.gameOver);
  EXPECT_FALSE(timer.timerIsRunning);
  const float left = timer.timeRemaining;

  // Lost: taps do nothing, not even their click.
  const int clicks = m.PlayedCount(7);
  m.Tap(D);
  EXPECT_EQ(m.PlayedCount(7), clicks);
  EXPECT_EQ(gm.tileBar.size(), 7u);

  wh::GameObject* popup = MenuManager::instance->losePopup.get();
  m.Frames(m.FramesFor(2.0f) - 2);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(m.PlayedCount(5), 0);
  m.Frames(2);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(m.PlayedCount(5), 1);
  m.Seconds(1.0f);
  EXPECT_EQ(timer.timeRemaining, left) << "the countdown stays stopped";
  EXPECT_EQ(m.PlayedCount(5), 1);
}

TEST(WinLoss, LevelFromSixtyIsWonWhenItsItemTriplesHaveMerged) {
  MatchSetup s;
  s.level = 60;
  s.ints[keys::kCoins] = 0;
  Match m(s);
  m.Ready();
  GameManager& gm = m.gm();
  ASSERT_GE(gm.itemTemplates.size(), 146u) << "levels from 51 on draw from templates 0 to 145";
  const int triples = gm.CurrentLevel().itemNo;
  EXPECT_EQ(gm.numberOfLetterLeft, 0);
  EXPECT_EQ(gm.itemsInCurrentLevel.size(), static_cast<size_t>(3 * triples));
  // A kind can come up twice in the walk; merge by kind until the level is clear.
  std::vector<int> kinds;
  for (const auto& c : gm.itemsInCurrentLevel) kinds.push_back(KindOf(c));
  for (size_t i = 0; i < kinds.size(); i += 3) {
    ASSERT_EQ(prefmanager::instance->GetCoinsvalue(), 0) << "won before the last triple";
    m.Merge(kinds[i]);
  }
  EXPECT_EQ(gm.CurrentLevel().itemNo, 0);
  m.Frames(1);
  EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), 2);
  m.Seconds(1.1f);
  EXPECT_TRUE(MenuManager::instance->WinPopup->activeSelf());
}

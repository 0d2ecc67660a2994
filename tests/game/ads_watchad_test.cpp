// The lose pop-up's "WATCH AD": it stores "WatchAd" and asks for a rewarded ad; the reward
// continues the match only when the match is lost, its pop-up shows and no continue is under way.
// While a full-screen ad shows, the match stands still and taps do not reach it.
#include <gtest/gtest.h>

#include "engine/app/HostAutomation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/match/Timer.h"
#include "game/screens/LevelFailedController.h"
#include "tests/game/ads_fixture.h"

using namespace adstest;
using namespace matchtest;

namespace {

MatchSetup Seven() {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  return s;
}
const std::vector<int> kSevenLetters = {Letter('A'), Letter('A'), Letter('B'), Letter('B'),
                                        Letter('C'), Letter('C'), Letter('D')};
const char* kNoContinue = "A reward for WatchAd came with no lost match to continue; nothing is paid";

void Lose(AdMatch& a) {
  a.Started();
  a.m.Ready();
  a.m.TapAll(kSevenLetters);
  a.m.Frames(1);
  ASSERT_TRUE(a.m.gm().gameOver);
  a.m.Seconds(2.0f);
  ASSERT_TRUE(a.m.flow().losePopup->activeInHierarchy());
}

std::size_t Count(std::size_t mark, const std::string& line) {
  auto lines = wh::LogLines(mark);
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST(WatchAd, TheLosePopupsButtonAsksForAnAdThatContinuesTheMatch) {
  AdMatch a(Seven());
  Lose(a);
  ASSERT_NE(LevelFailedController::instance, nullptr);
  LevelFailedController::instance->OnBtnClick("WatchAd");
  EXPECT_EQ(InGameShopSceenController::powerUpName, std::optional<std::string>("WatchAd"));
  ASSERT_TRUE(a.net()->FullScreenShowing());
  EXPECT_FALSE(a.m.flow().continuing()) << "nothing is paid before the ad was watched";
  a.m.Seconds(1.1f);
  a.net()->CloseRewarded();
  a.m.Frames(1);
  EXPECT_TRUE(a.m.flow().continuing());
  a.m.Seconds(1.0f);
  EXPECT_FALSE(a.m.gm().gameOver);
  EXPECT_TRUE(a.m.gm().tileBar.empty());
}

TEST(WatchAd, ClosedEarlyTheMatchStaysLost) {
  AdMatch a(Seven());
  Lose(a);
  LevelFailedController::instance->OnBtnClick("WatchAd");
  a.m.Seconds(0.3f);
  a.net()->CloseRewarded();
  a.m.Seconds(1.0f);
  EXPECT_TRUE(a.m.gm().gameOver);
  EXPECT_FALSE(a.m.flow().continuing());
  EXPECT_TRUE(a.m.flow().losePopup->activeInHierarchy());
}

TEST(WatchAd, ARewardWithNoLostMatchOrDuringAContinuePaysNothing) {
  {
    // A stale name: the match is being played, not lost.
    AdMatch a(Seven());
    a.Started();
    const std::size_t mark = wh::LogLineCount();
    a.WatchRewarded("WatchAd");
    EXPECT_FALSE(a.m.flow().continuing());
    EXPECT_EQ(Count(mark, kNoContinue), 1u);
  }
  {
    // Lost, but the pop-up has not come up yet.
    AdMatch a(Seven());
    a.Started();
    a.m.Ready();
    a.m.TapAll(kSevenLetters);
    a.m.Frames(1);
    ASSERT_TRUE(a.m.gm().gameOver);
    ASSERT_FALSE(a.m.flow().losePopup->activeInHierarchy());
    const std::size_t mark = wh::LogLineCount();
    a.WatchRewarded("WatchAd");
    EXPECT_FALSE(a.m.flow().continuing());
    EXPECT_EQ(Count(mark, kNoContinue), 1u);
  }
  {
    // A continue paid by coins is under way when the reward comes.
    MatchSetup s = Seven();
    s.ints[keys::kCoins] = 500;
    AdMatch a(s);
    Lose(a);
    InGameShopSceenController::powerUpName = "WatchAd";
    AdManager::Instance->ShowRewardedAd();
    a.m.Seconds(1.1f);
    a.m.flow().ContinueButtonPay();
    ASSERT_TRUE(a.m.flow().continuing());
    const std::size_t mark = wh::LogLineCount();
    a.net()->CloseRewarded();
    a.m.Frames(1);
    EXPECT_EQ(Count(mark, kNoContinue), 1u);
    EXPECT_EQ(Count(mark, "A continue is already under way; the request is ignored"), 0u)
        << "the service asks first instead of leaning on the refusal";
  }
}

TEST(WatchAd, AFullScreenAdHoldsTheMatchAndItsTaps) {
  AdMatch a(Seven());
  a.Started();
  a.m.Ready();
  const float timeLeft = a.m.flow().timer->timeRemaining;
  const double gameTime = a.m.world().time.time;
  AdManager::Instance->ShowRewardedAd();
  ASSERT_TRUE(a.net()->FullScreenShowing());
  // A tap on a copy while the ad covers the screen.
  wh::GameObject* copy = a.m.InPlay(Letter('A')).front();
  const glm::vec2 at = *wh::ScreenPointOf(a.m.host(), copy);
  a.m.host().input().PointerMove(at);
  a.m.host().input().PointerDown(at);
  a.m.host().input().PointerUp(at);
  a.m.Seconds(0.9f);
  EXPECT_EQ(a.m.world().time.time, gameTime);
  EXPECT_EQ(a.m.flow().timer->timeRemaining, timeLeft);
  EXPECT_TRUE(a.m.gm().tileBar.empty()) << "the tap went to the ad";
  a.m.Seconds(0.3f);
  a.net()->CloseRewarded();
  a.m.Frames(2);
  EXPECT_GT(a.m.world().time.time, gameTime);
  EXPECT_LT(a.m.flow().timer->timeRemaining, timeLeft);
  EXPECT_TRUE(a.m.gm().tileBar.empty());
}

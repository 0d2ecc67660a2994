// The ad service: one per run, the reward paid by the stored name with the fixed +2, one payout
// per reward event, the reload two seconds of game time later, and the continue only for a lost
// match that waits on its lose pop-up.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/screens/GamePlayController.h"
#include "game/state/prefmanager.h"
#include "tests/game/ads_fixture.h"

using namespace adstest;
using namespace matchtest;

namespace {

// Each test builds an AdMatch over chosen saved stocks, usually lets Started bring the ad network
// up, and then drives the ad service and the in-process network by hand in steps of game time.
// Outcomes are read from the saved prefs, the live match controller, the network's own state and
// the log lines written after a mark. Showing a rewarded ad uses it up, so a test that watches
// another one calls Reloaded and runs a frame first. Without that, WatchRewarded fails its check
// that an ad is on the screen.
MatchSetup Stocks(int hints, int restores, int stars = 40) {
  MatchSetup s;
  s.ints[keys::kHint] = hints;
  s.ints[keys::kRestore] = restores;
  s.ints[keys::kStars] = stars;
  return s;
}

// A null text gives a marker string, so a missing HUD text fails a comparison and does not crash
// the test.
std::string TextOf(const wh::Ref<wh::Text>& t) {
  return t ? t->text : "<none>";
}

// Compares whole lines, not parts of them. Tests ask for exactly 1, which catches a missing event
// as well as a doubled one.
std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

// Each row has its own match, so the stocks start from 3 and 7 again. The name must match exactly,
// as "hints" and "Hints " pay nothing. The network's amount has no say in the payout: "Hints" with
// 10 gives 3 + 2 = 5, and "Restore" with 0 gives 7 + 2 = 9.
TEST(AdManager, RewardIsRoutedByTheStoredNameWithTheFixedTwo) {
  const struct {
    std::optional<std::string> name;
    int amount;
    int hints, restores;  // saved afterwards, from 3 and 7
  } cases[] = {
      {std::nullopt, 2, 3, 7}, {"", 2, 3, 7},        {"hints", 2, 3, 7},
      {"Hints ", 2, 3, 7},     {"Spin", 2, 3, 7},    {"Hints", 2, 5, 7},
      {"Hints", 10, 5, 7},     {"Restore", 2, 3, 9}, {"Restore", 0, 3, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.value_or("<null>") + " amount " + std::to_string(c.amount));
    AdMatch a(Stocks(3, 7), {{"WORDHEAP_ADS_REWARD_AMOUNT", std::to_string(c.amount)}});
    a.Started();
    // Taken after start-up, so that whatever start-up logged stays out of the counts below.
    const std::size_t mark = wh::LogLineCount();
    a.WatchRewarded(c.name);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), c.hints);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kRestore), c.restores);
    // The live counts are held to the same numbers as the save, so a payout that reaches just one
    // of the two fails.
    EXPECT_EQ(a.m.gm().pencilAmount, c.hints);
    EXPECT_EQ(a.m.gm().eraserAmount, c.restores);
    const auto lines = wh::LogLines(mark);
    const std::string amount = std::to_string(c.amount);
    // Both lines report what the network announced, not what was paid: the "Restore" row with
    // amount 0 logs 0 Pencils while two restores are added.
    EXPECT_EQ(Count(lines, "User should be rewarded: Pencils amount: " + amount), 1u);
    EXPECT_EQ(Count(lines, "Player earned reward: " + amount + " Pencils"), 1u);
    // Whatever was paid, the rewarded ad is asked for again 2 s of game time later, not sooner.
    EXPECT_TRUE(AdManager::Instance->IsInvoking(AdManager::kRewardP));
    EXPECT_FALSE(a.net()->IsRewardedAdReady(kRewarded));
    // 1.8 s stays under the two-second delay and the further 0.3 s passes it, at 2.1 s in all.
    a.m.Seconds(1.8f);
    EXPECT_EQ(Count(wh::LogLines(mark), "Rewarded Loaded"), 0u);
    a.m.Seconds(0.3f);
    EXPECT_EQ(Count(wh::LogLines(mark), "Rewarded Loaded"), 1u);
    a.m.Frames(2);
    EXPECT_TRUE(a.net()->IsRewardedAdReady(kRewarded));
  }
}

// 3 + 2 = 5 has to be in both texts with no frame run beyond the one inside WatchRewarded. The odd
// star count of 123 makes a stray star payment or a reset text visible.
TEST(AdManager, HintsRewardShowsTheStoredStockEverywhereAtOnce) {
  AdMatch a(Stocks(3, 0, 123));
  a.Started();
  a.WatchRewarded("Hints");
  EXPECT_EQ(a.m.gm().pencilAmount, 5);
  EXPECT_EQ(TextOf(a.m.gm().pencilAmountText), "5");
  ASSERT_NE(GamePlayController::instance, nullptr);
  EXPECT_EQ(TextOf(GamePlayController::instance->Hints), "5");
  EXPECT_EQ(TextOf(GamePlayController::instance->TotalStars), "123") << "a reward pays no stars";
  EXPECT_EQ(wh::Prefs::GetInt(keys::kStars), 123);
}

// The restores go 1 + 2 + 2 = 5, then 7 after the switching, and stay at 7. A subscription doubled
// by reactivation would pay 4 for one event and end at 9.
TEST(AdManager, OnePayoutPerRewardEventAlsoAfterReactivation) {
  AdMatch a(Stocks(0, 1));
  a.Started();
  a.WatchRewarded("Restore");
  a.Reloaded();
  a.m.Frames(1);
  a.WatchRewarded("Restore");
  EXPECT_EQ(wh::Prefs::GetInt(keys::kRestore), 5) << "two rewards add 4";

  // Switched off and on twice: still one subscription, so one event pays once.
  wh::GameObject& host = AdManager::Instance->gameObject();
  for (int i = 0; i < 2; ++i) {
    host.SetActive(false);
    a.m.Frames(1);
    host.SetActive(true);
    a.m.Frames(1);
  }
  // Size 1 rules out both mistakes: 0 would mean that switching on did not subscribe again, and 3
  // that switching off twice removed nothing.
  EXPECT_EQ(a.net()->OnRewardedAdReceivedRewardEvent.size(), 1u);
  EXPECT_EQ(a.net()->OnRewardedAdLoadedEvent.size(), 1u);
  a.Reloaded();
  a.m.Frames(1);
  a.WatchRewarded("Restore");
  EXPECT_EQ(wh::Prefs::GetInt(keys::kRestore), 7);

  // While it is off, a reward reaches nobody.
  a.Reloaded();
  a.m.Frames(1);
  // WatchRewarded cannot be used here, because the service has to go off between showing and
  // closing. The 1.1 s outlast the ad's one second, so the ad was watched in full and the missing
  // listener is what keeps the stock at 7.
  InGameShopSceenController::powerUpName = "Restore";
  AdManager::Instance->ShowRewardedAd();
  host.SetActive(false);
  a.m.Seconds(1.1f);
  a.net()->CloseRewarded();
  a.m.Frames(1);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kRestore), 7);
}

// The name is stored once and two ads are watched, which gives 2 + 2 = 4. The second ad is played
// step by step because WatchRewarded would store a name again.
TEST(AdManager, TheNameIsNotClearedSoALaterAdPaysByTheLastOne) {
  AdMatch a(Stocks(0, 0));
  a.Started();
  a.WatchRewarded("Hints");
  a.Reloaded();
  a.m.Frames(1);
  AdManager::Instance->ShowRewardedAd();  // no new name
  a.m.Seconds(1.1f);
  a.net()->CloseRewarded();
  a.m.Frames(1);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), 4);
  EXPECT_EQ(InGameShopSceenController::powerUpName, std::optional<std::string>("Hints"));
}

// The blocks keep the three matches apart: each AdMatch unsets its ad variables on destruction,
// before the next one sets its own.
TEST(AdManager, ClosedEarlyOrSkippedPaysNothingAndCompletedPaysOnce) {
  {
    AdMatch a(Stocks(0, 0));
    a.Started();
    InGameShopSceenController::powerUpName = "Hints";
    AdManager::Instance->ShowRewardedAd();
    a.m.Seconds(0.5f);
    a.net()->CloseRewarded();
    // Long enough to pass both the ad's full length and the reload delay, so a late payout would
    // be seen too.
    a.m.Seconds(3.0f);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), 0) << "closed after half of its second";
  }
  {
    AdMatch a(Stocks(0, 0), {{"WORDHEAP_ADS_REWARDED_OUTCOME", "skip"}});
    a.Started();
    InGameShopSceenController::powerUpName = "Hints";
    AdManager::Instance->ShowRewardedAd();
    // No CloseRewarded follows, since a skipped ad has to leave the screen by itself.
    a.m.Seconds(3.0f);
    EXPECT_FALSE(a.net()->FullScreenShowing());
    EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), 0) << "skipped";
  }
  {
    AdMatch a(Stocks(0, 0), {{"WORDHEAP_ADS_REWARDED_OUTCOME", "complete"}});
    a.Started();
    InGameShopSceenController::powerUpName = "Hints";
    AdManager::Instance->ShowRewardedAd();
    a.m.Seconds(1.2f);
    EXPECT_FALSE(a.net()->FullScreenShowing()) << "a completed ad closes itself";
    a.m.Seconds(3.0f);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), 2);
  }
}

TEST(AdManager, HintsAndRestoreReachTheSaveWithNoControllersLeft) {
  AdMatch a(Stocks(1, 1));
  a.Started();
  // The match's screens and the progress store's component are gone; the store itself is not.
  for (const char* name : {"GameManager", "Prefs", "MenuManager"})
    if (wh::GameObject* o = a.m.Find(name)) a.m.world().Destroy(o);
  // Gives the destruction a frame to take effect. The asserts after it prove that the payouts
  // below run without either controller: 1 + 2 = 3 for both stocks.
  a.m.Frames(1);
  ASSERT_EQ(GameManager::instance, nullptr);
  ASSERT_EQ(prefmanager::instance, nullptr);
  a.WatchRewarded("Hints");
  a.Reloaded();
  a.m.Frames(1);
  a.WatchRewarded("Restore");
  EXPECT_EQ(wh::Prefs::GetInt(keys::kHint), 3);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kRestore), 3);
}

TEST(AdManager, OneServicePerRunThatSurvivesLoads) {
  AdMatch a;
  a.Started();
  AdManager* first = AdManager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().survivesLoads());
  EXPECT_TRUE(a.net()->bannerShown());
  // Loading scene 1 twice in a row also covers a reload of the scene that is already open.
  for (int scene : {0, 1, 1}) {
    a.m.world().LoadScene(scene);
    a.m.Frames(3);
    EXPECT_EQ(AdManager::Instance, first) << "the scene's own service removed itself";
  }
  // Counts the components in the world, which finds a leftover second service that comparing
  // Instance would miss.
  EXPECT_EQ(a.m.world().FindComponents<AdManager>(true).size(), 1u);
  EXPECT_EQ(a.net()->initializeCount(), 1) << "the network starts once";
  EXPECT_EQ(a.net()->bannersCreated(), 1) << "one banner";
  EXPECT_TRUE(a.net()->bannerShown());
}

TEST(AdManager, RequestsWithAdsOffLogAndDoNothing) {
  // AdEnv skips a variable given as "<unset>", so there is no key and no network. Started is not
  // called because it asserts that a network exists.
  AdMatch a({}, {{"WORDHEAP_ADS_SDK_KEY", "<unset>"}});
  a.m.Frames(3);
  EXPECT_EQ(a.m.world().GetSystem<wh::AdSystem>()->network(), nullptr);
  ASSERT_NE(AdManager::Instance, nullptr);
  const std::size_t mark = wh::LogLineCount();
  AdManager::Instance->ShowRewardedAd();
  AdManager::Instance->ShowInterstitial();
  AdManager::Instance->LoadBanner();
  a.m.Frames(3);
  const auto lines = wh::LogLines(mark);
  EXPECT_EQ(Count(lines, "Rewarded Ad not ready, reloading..."), 1u);
  EXPECT_EQ(Count(lines, "Interstitial not ready, reloading..."), 1u);
  EXPECT_EQ(a.m.gm().pencilAmount, 0);
}

// The load delay of 0.5 s makes the time between request and readiness observable. Each wait of
// 0.6 s passes either that delay or the 0.5 s after which an interstitial may be closed.
TEST(AdManager, TwoInterstitialRequestsAfterOneWasShown) {
  AdMatch a({}, {{"WORDHEAP_ADS_LOAD_DELAY", "0.5"}});
  a.m.Seconds(0.6f);
  ASSERT_TRUE(a.net()->IsInterstitialReady(kInterstitial));
  AdManager::Instance->ShowInterstitial();
  ASSERT_TRUE(a.net()->FullScreenShowing());
  a.m.Seconds(0.6f);
  a.net()->CloseInterstitial();
  a.m.Frames(1);
  const std::size_t mark = wh::LogLineCount();
  // A request made while nothing is loaded logs and shows nothing, so a further request is needed
  // once the load is done.
  AdManager::Instance->ShowInterstitial();
  EXPECT_EQ(Count(wh::LogLines(mark), "Interstitial not ready, reloading..."), 1u);
  EXPECT_FALSE(a.net()->FullScreenShowing());
  a.m.Seconds(0.6f);
  AdManager::Instance->ShowInterstitial();
  EXPECT_TRUE(a.net()->FullScreenShowing()) << "the new load completed and shows";
}

// The limit counts characters, not bytes: 63 letters and one two-byte character make 64 characters
// in 65 bytes, and the second two-byte character is dropped. Of a colour sequence just the escape
// byte goes, so its printable rest "[31m" stays.
TEST(AdManager, LoggedLabelLosesControlCharactersAndStopsAt64) {
  const struct {
    std::string label, logged;
  } cases[] = {
      {"Pencils", "Pencils"},
      {"Pen\ncils\r\t\x1b[31m\x7f", "Pencils[31m"},
      {"\xc2\x85NEL\xc2\x9f", "NEL"},  // C1 controls in UTF-8
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // kept whole
      {"bad\xff\xfe", "bad"},          // not UTF-8
      {std::string(70, 'a'), std::string(64, 'a')},
      {std::string(63, 'a') + "\xc3\xa9\xc3\xa9", std::string(63, 'a') + "\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdManager::LoggableLabel(c.label), c.logged) << c.label;

  AdMatch a({}, {{"WORDHEAP_ADS_REWARD_LABEL", "Two\nlines " + std::string(80, 'x')}});
  a.Started();
  const std::size_t mark = wh::LogLineCount();
  a.WatchRewarded(std::nullopt);
  // Without the newline "Twolines " takes 9 of the 64 characters, which leaves room for 55 of the
  // 80 x.
  const std::string shown = "Twolines " + std::string(55, 'x');
  EXPECT_EQ(Count(wh::LogLines(mark), "Player earned reward: 2 " + shown), 1u);
}

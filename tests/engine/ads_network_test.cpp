// The house-ad network: readiness at every stage, events only between frames, one reward event
// for an ad watched to the end and none for one closed early, and the ads' buttons on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace wh;

namespace {

const std::string kKey(86, 'k');
const std::string kBanner = "000000000000000a", kInter = "000000000000000b", kReward = "000000000000000c";

// The times are chosen to divide evenly by the 0.1 s step of Frames(): a load takes five frames, a
// rewarded ad runs for ten, and an interstitial can be closed after five. Changing one of them
// means changing the frame counts in the tests.
AdSettings Settings() {
  AdSettings s;
  s.sdkKey = kKey;
  s.bannerUnit = kBanner;
  s.interstitialUnit = kInter;
  s.rewardedUnit = kReward;
  s.keysValid = true;
  s.loadDelay = 0.5f;
  s.rewardedLength = 1.0f;
  s.interstitialCloseAfter = 0.5f;
  s.rewardLabel = "Gems";
  s.rewardAmount = 7;
  return s;
}

struct Net : ::testing::Test {
  std::unique_ptr<HouseAdNetwork> net;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  std::vector<std::string> events;
  bool insideCall = false;

  // A fresh world and network for each case.
  void Make(AdSettings s = Settings()) {
    // The old network goes first, before the world it was built on is replaced. The events list is
    // not emptied here, so a test that calls Make() again clears it itself.
    net.reset();
    world = std::make_unique<World>(1);
    ui = world->AddSystem(std::make_unique<UiSystem>(*world));
    ui->SetViewport(0, 0, 540, 960);
    net = std::make_unique<HouseAdNetwork>(*world, std::move(s));
    // Only these three events are recorded. An interstitial or banner that loads leaves no entry,
    // so comparisons of the whole list see just the start, rewarded loads and rewards.
    net->OnSdkInitializedEvent.Subscribe([this](const SdkConfiguration&) { Event("init"); });
    net->OnRewardedAdLoadedEvent.Subscribe(
        [this](const std::string& u, const AdInfo&) { Event("loaded " + u); });
    net->OnRewardedAdReceivedRewardEvent.Subscribe(
        [this](const std::string& u, const AdReward& r, const AdInfo&) {
          Event("reward " + u + " " + r.label + " " + std::to_string(r.amount));
        });
  }
  void Event(const std::string& e) {
    // Each handler passes through here, so an event raised synchronously within Call() fails the
    // test on the spot, whatever the test itself goes on to check.
    EXPECT_FALSE(insideCall) << e << " was delivered inside the call that caused it";
    events.push_back(e);
  }
  // Calls into the network as the game does, noting that any event now would be too early.
  template <class F>
  void Call(F f) {
    insideCall = true;
    f();
    insideCall = false;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) net->BetweenFrames(dt);
  }
  // Starting up completes in BetweenFrames(), not in InitializeSdk(), hence the one frame. A
  // failed ASSERT leaves only this helper; the calling test carries on.
  void Start() {
    Call([&] {
      net->SetSdkKey(kKey);
      net->InitializeSdk();
    });
    Frames(1);
    ASSERT_TRUE(net->initialized());
  }
  Button* ButtonAt(const std::string& path) {
    GameObject* o = world->FindByPath(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  std::string TextAt(const std::string& path) {
    GameObject* o = world->FindByPath(path);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  }
};

}  // namespace

TEST_F(Net, ReadinessBeforeStartWhileLoadingAfterShowingAndAfterFailing) {
  Make();
  // A load asked for before the start is not answered, even though ten frames are 1 s, twice the
  // load delay.
  Call([&] { net->LoadRewardedAd(kReward); });
  Frames(10);
  EXPECT_FALSE(net->IsRewardedAdReady(kReward)) << "before start";
  Start();
  EXPECT_EQ(events, std::vector<std::string>{"init"});
  Call([&] {
    net->LoadRewardedAd(kReward);
    net->LoadInterstitial(kInter);
  });
  // Four frames make 0.4 s, short of the 0.5 s delay; the fifth reaches it.
  Frames(4);
  EXPECT_FALSE(net->IsRewardedAdReady(kReward)) << "still loading after 0.4 s";
  Frames(1);
  EXPECT_TRUE(net->IsRewardedAdReady(kReward));
  EXPECT_TRUE(net->IsInterstitialReady(kInter));
  EXPECT_FALSE(net->IsRewardedAdReady(kInter)) << "readiness is per unit";
  Frames(1);
  EXPECT_EQ(events.back(), "loaded " + kReward);
  Call([&] { net->ShowInterstitial(kInter); });
  EXPECT_FALSE(net->IsInterstitialReady(kInter)) << "shown";
  EXPECT_TRUE(net->FullScreenShowing());

  // A unit that is not the configured one never loads.
  Call([&] { net->LoadInterstitial("ffffffffffffffff"); });
  Frames(10);
  EXPECT_FALSE(net->IsInterstitialReady("ffffffffffffffff"));
}

TEST_F(Net, NoFillAndABadKey) {
  AdSettings s = Settings();
  s.noFill = true;
  Make(s);
  Start();
  Call([&] { net->LoadRewardedAd(kReward); });
  Frames(10);
  EXPECT_FALSE(net->IsRewardedAdReady(kReward));
  EXPECT_EQ(events, std::vector<std::string>{"init"}) << "a failed load reports no loaded event";

  Make();
  // Drops the "init" of the first half, which would otherwise make the empty check below fail.
  events.clear();
  Call([&] {
    net->SetSdkKey("short");
    net->InitializeSdk();
  });
  Frames(5);
  EXPECT_FALSE(net->initialized());
  EXPECT_TRUE(events.empty());
}

TEST_F(Net, ARewardedAdPaysOnceWhenWatchedToTheEndAndNeverWhenClosedEarly) {
  // The ad lasts 1 s, so closing after 10 frames pays and after 9 (0.9 s) does not. Closing after
  // 30 shows that lingering past the end still pays only once.
  const struct {
    RewardedOutcome outcome;
    int framesBeforeClose;  // of 0.1 s; -1: the player does not close it
    bool paid;
  } cases[] = {
      {RewardedOutcome::kPlayer, 10, true}, {RewardedOutcome::kPlayer, 9, false},
      {RewardedOutcome::kPlayer, 0, false}, {RewardedOutcome::kComplete, -1, true},
      {RewardedOutcome::kSkip, -1, false},  {RewardedOutcome::kPlayer, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.outcome)) + " close after " +
                 std::to_string(c.framesBeforeClose));
    AdSettings s = Settings();
    s.rewardedOutcome = c.outcome;
    s.loadDelay = 0.0f;
    Make(s);
    Start();
    Call([&] { net->LoadRewardedAd(kReward); });
    Frames(1);
    ASSERT_TRUE(net->IsRewardedAdReady(kReward));
    // Forgets the start and load events, so the final comparison sees only what showing the ad led
    // to.
    events.clear();
    Call([&] { net->ShowRewardedAd(kReward); });
    ASSERT_TRUE(net->FullScreenShowing());
    EXPECT_EQ(TextAt("AdNetwork/Rewarded/Countdown"), "Reward in 1 s");
    if (c.framesBeforeClose >= 0) {
      Frames(c.framesBeforeClose);
      // The player's tap on the ad's own button.
      Call([&] { EXPECT_EQ(ui->ProgrammaticClick(ButtonAt("AdNetwork/Rewarded/Close")), ""); });
    } else {
      // With no tap, 12 frames (1.2 s) outlast the 1 s ad, which has to close by itself.
      Frames(12);
    }
    EXPECT_FALSE(net->FullScreenShowing());
    // The reward may not arrive inside the closing tap, so frames must pass before the list is
    // compared; the extra ones would also expose a second payment.
    Frames(5);
    if (c.paid)
      EXPECT_EQ(events, std::vector<std::string>{"reward " + kReward + " Gems 7"});
    else
      EXPECT_TRUE(events.empty());
    EXPECT_FALSE(net->IsRewardedAdReady(kReward)) << "a shown ad is gone until the next load";
    Call([&] { net->ShowRewardedAd(kReward); });
    EXPECT_FALSE(net->FullScreenShowing());
  }
}

TEST_F(Net, TheInterstitialClosesOnlyAfterItsWait) {
  Make();
  Start();
  Call([&] { net->LoadInterstitial(kInter); });
  Frames(5);
  Call([&] { net->ShowInterstitial(kInter); });
  Button* close = ButtonAt("AdNetwork/Interstitial/Close");
  ASSERT_NE(close, nullptr);
  // The 0.5 s wait is shown as a whole second, rounded up.
  EXPECT_EQ(TextAt("AdNetwork/Interstitial/Close/Label"), "Close in 1");
  // ProgrammaticClick returns an empty string when the click went through, so a non-empty one here
  // means it was refused.
  EXPECT_NE(ui->ProgrammaticClick(close), "") << "not yet";
  EXPECT_TRUE(net->FullScreenShowing());
  Frames(5);
  EXPECT_EQ(TextAt("AdNetwork/Interstitial/Close/Label"), "Close");
  EXPECT_EQ(ui->ProgrammaticClick(close), "");
  EXPECT_FALSE(net->FullScreenShowing());
  // The closed ad is switched off, not destroyed: its path still finds it.
  EXPECT_FALSE(world->FindByPath("AdNetwork/Interstitial")->activeSelf());
}

TEST_F(Net, TheBannerSitsAtTheBottomCentreAndSurvivesLoads) {
  Make();
  Call([&] { net->CreateBanner(kBanner, BannerPosition::BottomCenter); });
  EXPECT_EQ(net->bannersCreated(), 0) << "no banner before start";
  Start();
  // The second CreateBanner for the same unit adds nothing, so the count below stays at one.
  Call([&] {
    net->CreateBanner(kBanner, BannerPosition::BottomCenter);
    net->CreateBanner(kBanner, BannerPosition::BottomCenter);
    net->ShowBanner(kBanner);
  });
  EXPECT_EQ(net->bannersCreated(), 1);
  EXPECT_TRUE(net->bannerShown());
  GameObject* root = world->FindByPath("AdNetwork");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->survivesLoads());
  auto* rt = world->FindByPath("AdNetwork/Banner")->GetComponent<RectTransform>();
  const Rect r = rt->WorldRect();
  EXPECT_NEAR(r.x + r.w * 0.5f, 0.0f, 0.01f) << "centred";
  // The canvas origin is at its centre and r.y is the lower edge, so the bottom lies at -1920 / 2
  // = -960.
  EXPECT_NEAR(r.y, -960.0f, 0.01f) << "on the bottom edge of the 1920-unit canvas";
}

TEST_F(Net, AHandlerRemovedDuringADeliveryIsNotCalled) {
  AdEvent<int> e;
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference, and filled in only by the
  // second Subscribe.
  std::uint64_t second = 0;
  e.Subscribe([&](int v) {
    calls.push_back(v);
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&](int v) { calls.push_back(100 + v); });
  // The first handler records 1 and removes the second before its turn, so 101 is missing. On the
  // next Emit it unsubscribes the same id again, which must leave the first handler in place.
  e.Emit(1);
  e.Emit(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.size(), 1u);
}

// The built-in ad network: it serves the game's own house ads, with no SDK and no connection.
// It behaves as a mobile ad network does, so the game's ad service runs the same code paths:
//  - it starts asynchronously (the initialised event arrives between frames), and only with a
//    well-formed key;
//  - each load takes `loadDelay` seconds of real time, and fails with `noFill`; a unit that is
//    not the configured one of its kind never loads;
//  - an ad is ready only when loaded and not yet shown: never before start, while loading, after
//    a failure or after it was shown;
//  - the interstitial can be closed after `interstitialCloseAfter` seconds; the rewarded ad
//    counts down `rewardedLength` seconds and pays its reward event once, when it is closed after
//    the countdown ended; closed earlier it pays nothing.
// Time runs on the host's real frame steps, so a headless run is deterministic.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/HouseAdView.h"

namespace wh {

class World;

class HouseAdNetwork : public AdNetwork {
 public:
  HouseAdNetwork(World& world, AdSettings settings);

  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void CreateBanner(const std::string& adUnit, BannerPosition position) override;
  void ShowBanner(const std::string& adUnit) override;
  void LoadInterstitial(const std::string& adUnit) override;
  bool IsInterstitialReady(const std::string& adUnit) const override;
  void ShowInterstitial(const std::string& adUnit) override;
  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override;
  void ShowRewardedAd(const std::string& adUnit) override;
  bool FullScreenShowing() const override;
  void BetweenFrames(float realDt) override;

  // The buttons of the full-screen ads call these (also the automation protocol's `click`).
  void CloseInterstitial();
  void CloseRewarded();

  bool initialized() const { return initialized_; }
  int initializeCount() const { return initializeCount_; }
  int bannersCreated() const { return bannersCreated_; }
  bool bannerShown() const { return view_.bannerShown(); }
  const AdSettings& settings() const { return settings_; }

 private:
  enum class State { kNone, kLoading, kReady, kFailed, kShowing };
  struct Slot {
    State state = State::kNone;
    float left = 0.0f;    // loading: seconds until it has loaded; showing: the ad's own wait
    bool earned = false;  // rewarded: watched to the end
  };

  void StartLoad(Slot& slot, const std::string& adUnit, const std::string& configured);
  void Finish(Slot& slot, bool rewarded);
  void Later(std::function<void()> event) { pending_.push_back(std::move(event)); }

  World& world_;
  AdSettings settings_;
  HouseAdView view_;
  std::string key_;
  bool starting_ = false, initialized_ = false;
  int initializeCount_ = 0, bannersCreated_ = 0;
  bool bannerCreated_ = false;
  Slot interstitial_, rewarded_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace wh

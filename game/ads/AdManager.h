// The game's one way to the ad network: it starts the network once per run, keeps a banner at
// the bottom centre, shows interstitials after won levels and rewarded ads on request, and pays
// a reward by the name the asking screen stored in InGameShopSceenController::powerUpName.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"

namespace wh {
class AdNetwork;
}

class AdManager : public wh::Behaviour<AdManager> {
 public:
  static constexpr const char* kTypeName = "AdManager";
  static void Describe(wh::TypeBuilder<AdManager>& t);

  // The live ad service, or null: callers test it before they ask for an ad.
  static AdManager* Instance;

  // Every payout is this, whatever amount the network reports.
  static constexpr std::int32_t kRewardStock = 2;
  static constexpr float kRewardReloadDelay = 2.0f;
  static constexpr std::size_t kLabelLogLength = 64;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void LoadBanner();
  void LoadInterstitial();
  void LoadRewardedAd();

  void OnRewardedAdLoaded(const std::string& adUnitId, const wh::AdInfo& adInfo);
  void OnRewardedAdReceivedReward(const std::string& adUnitId, const wh::AdReward& reward,
                                  const wh::AdInfo& adInfo);
  void RewardP();
  static constexpr wh::InvokeHandle kRewardP{"RewardP", &AdManager::RewardP};

  // The label as the log may show it: no control characters, at most 64 characters.
  static std::string LoggableLabel(const std::string& label);

 private:
  // The network, or null when ads are off (a missing or malformed setting).
  wh::AdNetwork* Network() const;
  void OnSdkInitialized();
  void Subscribe();
  void Unsubscribe();
  void RewardHints();
  void RewardRestore();
  void RewardContinue();

  bool duplicate_ = false;
  std::uint64_t initToken_ = 0, loadedToken_ = 0, rewardToken_ = 0;
  // The units of this run's settings; never logged, never shown.
  std::string bannerUnit_, interstitialUnit_, rewardedUnit_;
};

// The game's one way to the ad network: it starts the network once per run, keeps a banner at
// the bottom centre, shows interstitials after won levels and rewarded ads on request, and pays
// a reward by the name the asking screen stored in InGameShopSceenController::powerUpName.
#pragma once
#include "engine/core/GameObject.h"

class AdManager : public wh::Behaviour<AdManager> {
 public:
  static constexpr const char* kTypeName = "AdManager";
  static void Describe(wh::TypeBuilder<AdManager>& t);

  // The live ad service, or null: callers test it before they ask for an ad.
  static AdManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void LoadBanner();
  void LoadInterstitial();
  void LoadRewardedAd();
};

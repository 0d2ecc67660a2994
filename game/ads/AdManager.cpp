#include "game/ads/AdManager.h"

#include "engine/core/Log.h"

AdManager* AdManager::Instance = nullptr;

// The network itself joins in the next step; until then every request finds no ad ready.
void AdManager::Describe(wh::TypeBuilder<AdManager>& t) {
  t.Static("Instance", &AdManager::Instance)
      .Method("ShowInterstitial", &AdManager::ShowInterstitial)
      .Method("ShowRewardedAd", &AdManager::ShowRewardedAd);
}

void AdManager::Awake() {
  if (!Instance) Instance = this;
}
void AdManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void AdManager::ShowInterstitial() {
  wh::Log("Interstitial not ready, reloading...");
  LoadInterstitial();
}
void AdManager::ShowRewardedAd() {
  wh::Log("Rewarded Ad not ready, reloading...");
  LoadRewardedAd();
}
void AdManager::LoadBanner() {}
void AdManager::LoadInterstitial() {}
void AdManager::LoadRewardedAd() {}

// The ad network as the game uses it: the operations and the three events a mobile ad SDK
// offers, and nothing else. Every event is delivered on the main thread between frames, never
// inside the call that caused it.
#pragma once
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace wh {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  AdEvent<SdkConfiguration> OnSdkInitializedEvent;
  AdEvent<std::string, AdInfo> OnRewardedAdLoadedEvent;
  AdEvent<std::string, AdReward, AdInfo> OnRewardedAdReceivedRewardEvent;

  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts the network; completion arrives as OnSdkInitializedEvent.
  virtual void InitializeSdk() = 0;

  virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;

  virtual void LoadInterstitial(const std::string& adUnit) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
  virtual void ShowInterstitial(const std::string& adUnit) = 0;

  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnit) = 0;

  // True while a full-screen ad covers the game: the host then holds the match.
  virtual bool FullScreenShowing() const = 0;
  // Called by the host once before every frame with the real time that passed: loads finish,
  // countdowns run and queued events are delivered here.
  virtual void BetweenFrames(float realDt) = 0;
};

}  // namespace wh

// What the house-ad network puts on screen: a banner strip at the bottom centre and the two
// full-screen ads, on a canvas of its own above every scene's UI. It survives scene loads.
//
//   AdNetwork/Banner                       the strip (it takes no taps: there is nothing to open)
//   AdNetwork/Interstitial/Close           closes the interstitial once its wait is over
//   AdNetwork/Rewarded/Countdown           the seconds left until the reward is earned
//   AdNetwork/Rewarded/Close               closes the rewarded ad (early: no reward)
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace wh {

class World;
class GameObject;
class Text;
class Button;

class HouseAdView {
 public:
  explicit HouseAdView(World& world) : world_(world) {}

  std::function<void()> onCloseInterstitial, onCloseRewarded;

  void ShowBanner();
  void ShowInterstitial();
  void ShowRewarded();
  void HideFullScreen();
  // Seconds until the interstitial can be closed (0: it can).
  void SetInterstitialWait(float seconds);
  // Seconds until the rewarded ad has earned its reward (0: earned), with the reward's label.
  void SetRewardedWait(float seconds, const std::string& label);

  bool bannerShown() const;

 private:
  GameObject* Root();
  GameObject* FullScreen(const std::string& name, const std::string& title, const std::string& body,
                         const std::function<void()>* onClose);

  World& world_;
  Ref<GameObject> root_, banner_, interstitial_, rewarded_;
  Ref<Text> interstitialClose_, rewardedCountdown_, rewardedClose_;
  Ref<Button> interstitialButton_;
};

}  // namespace wh

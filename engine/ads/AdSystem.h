// Where the game finds the ad network: the host adds this system to the world with the
// settings it read. With a missing or malformed key or unit there is no network (ads are off)
// and the game plays on.
#pragma once
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/System.h"

namespace wh {

class World;

class AdSystem : public System {
 public:
  // Logs the settings' problems in one line; makes the house network when the keys are good.
  AdSystem(World& world, AdSettings settings);
  // A network of the caller's own (tests).
  explicit AdSystem(std::unique_ptr<AdNetwork> network, AdSettings settings);

  AdNetwork* network() { return network_.get(); }
  // The publisher's key and units, for the game's ad service only: never log or show them.
  const AdSettings& settings() const { return settings_; }

  bool FullScreenShowing() const { return network_ && network_->FullScreenShowing(); }
  void BetweenFrames(float realDt) {
    if (network_) network_->BetweenFrames(realDt);
  }

 private:
  AdSettings settings_;
  std::unique_ptr<AdNetwork> network_;
};

}  // namespace wh

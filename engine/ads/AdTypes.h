// What the ad network hands to the game with its callbacks.
#pragma once
#include <cstdint>
#include <string>

namespace wh {

// The network's start-up record. The game does not read it; it is there so a handler has the
// shape a real network's has.
struct SdkConfiguration {
  std::string countryCode;
};

// Which ad was meant, as a network reports it with each ad event.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
};

// What the player earned by watching a rewarded ad, as the network labels it.
struct AdReward {
  std::string label;
  std::int32_t amount = 0;
};

enum class BannerPosition { BottomCenter };

}  // namespace wh

// The power-up shop's panel: the price list, the buy operations and the two watch-ad offers.
// `powerUpName` is the reward name of the next rewarded ad, read by the ad service when a reward
// arrives; it starts null and is never cleared.
#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

class InGameShopSceenController : public wh::Behaviour<InGameShopSceenController> {
 public:
  static constexpr const char* kTypeName = "InGameShopSceenController";
  static void Describe(wh::TypeBuilder<InGameShopSceenController>& t);

  static std::optional<std::string> powerUpName;
};

// The power-up shop's panel: the price list, the buy operations and the two watch-ad offers.
// `powerUpName` is the reward name of the next rewarded ad, read by the ad service when a reward
// arrives; it starts null and is never cleared.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/Panel.h"

namespace wh {
class Text;
}

class InGameShopSceenController : public Panel<InGameShopSceenController> {
 public:
  static constexpr const char* kTypeName = "InGameShopSceenController";
  static void Describe(wh::TypeBuilder<InGameShopSceenController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  static std::optional<std::string> powerUpName;

  // The shop's own star count: a purchase tests the price against this text.
  wh::Ref<wh::Text> totalStars;
  wh::Ref<wh::GameObject> Success;
  wh::Ref<wh::GameObject> Failed;

  void OnEnable() override;

  // The close control.
  void OnBack();
  // A buy button, by the pack name it passes ("2Hints", "5Timers", ...).
  void GetItem(const std::string& itemName);
  void GetHints(std::int32_t price, std::int32_t value);
  void GetRestorers(std::int32_t price, std::int32_t value);
  void GetTimers(std::int32_t price, std::int32_t value);
  void GetAirBlows(std::int32_t price, std::int32_t value);
  // A watch-ad offer, by the reward name it passes ("Hints", "Restore").
  void GetPowerUpWatchAds(const std::string& name);

  enum class Good { Hints, Restorers, Timers, AirBlows };

 private:
  void Buy(Good good, std::int32_t price, std::int32_t value);
};

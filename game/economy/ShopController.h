// The coin panel: a small panel that shows the saved coins and closes again. It wobbles more
// than the other panels as it settles.
#pragma once
#include <string>

#include "game/ui/Panel.h"

namespace wh {
class Text;
}

class ShopController : public Panel<ShopController> {
 public:
  static constexpr const char* kTypeName = "ShopController";
  static void Describe(wh::TypeBuilder<ShopController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.15f;
  static constexpr float period = 0.65f;

  // The first live coin panel.
  static ShopController* instance;

  wh::Ref<wh::Text> TotalCoins;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // "Back" closes the panel; every name clicks.
  void OnBtnClick(const std::string& name);
};

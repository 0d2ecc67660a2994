/*
 * Shows the saved coin total, read afresh on each activation, and closes on "Back". A static
 * pointer gives other code access to the first live panel.
 */
#include "game/economy/ShopController.h"

#include "engine/ui/Text.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

ShopController* ShopController::instance = nullptr;

void ShopController::Describe(wh::TypeBuilder<ShopController>& t) {
  DescribePanel(t);
  t.Static("instance", &ShopController::instance)
      .Field("TotalCoins", &ShopController::TotalCoins)
      .Method("OnBtnClick", &ShopController::OnBtnClick);
}

void ShopController::Awake() {
  if (!instance) instance = this;
}

void ShopController::OnDestroy() {
  // A second panel never took the pointer, so destroying it must not clear the first one's.
  if (instance == this) instance = nullptr;
}

void ShopController::OnEnable() {
  SetLabel(TotalCoins, std::to_string(prefmanager::instance ? prefmanager::instance->GetCoinsvalue() : 0));
  PopIn();
}

void ShopController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name == "Back") PopOut();
}

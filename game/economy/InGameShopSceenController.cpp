#include "game/economy/InGameShopSceenController.h"

std::optional<std::string> InGameShopSceenController::powerUpName;

void InGameShopSceenController::Describe(wh::TypeBuilder<InGameShopSceenController>& t) {
  t.Static("powerUpName", &InGameShopSceenController::powerUpName);
}

#include "game/screens/LevelFailedController.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/economy/InGameShopSceenController.h"
#include "game/screens/MenuManager.h"
#include "game/state/SoundManager.h"

LevelFailedController* LevelFailedController::instance = nullptr;

void LevelFailedController::Describe(wh::TypeBuilder<LevelFailedController>& t) {
  DescribePanel(t);
  t.Method("OnBtnClick", &LevelFailedController::OnBtnClick);
}

void LevelFailedController::Awake() {
  instance = this;
}

void LevelFailedController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelFailedController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name == "WatchAd") {
    // The ad service pays the continue by this name when the ad has been watched.
    InGameShopSceenController::powerUpName = "WatchAd";
    if (AdManager* ads = AdManager::Instance) ads->ShowRewardedAd();
    return;
  }
  MenuManager* flow = MenuManager::instance;
  if (!flow) return;
  if (name == "UseCoins")
    flow->ContinueButtonPay();
  else if (name == "Home")
    flow->ReturnToMainMenu();
}

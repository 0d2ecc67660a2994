#include "game/screens/LevelFailedController.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/economy/InGameShopSceenController.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

namespace {
// The leaves need this long to close over the screen before the menu loads.
constexpr float kLeavesCloseTime = 2.0f;
}  // namespace

LevelFailedController* LevelFailedController::instance = nullptr;

void LevelFailedController::Describe(wh::TypeBuilder<LevelFailedController>& t) {
  using C = LevelFailedController;
  DescribePanel(t);
  t.Static("instance", &C::instance)
      .Field("totalCoins", &C::totalCoins)
      .Field("LeavesAnimationScreen", &C::LeavesAnimationScreen)
      .Method("OnBtnClick", &C::OnBtnClick)
      .Invokable(kLoadMenu);
}

void LevelFailedController::Awake() {
  instance = this;
}

void LevelFailedController::OnEnable() {
  SetLabel(totalCoins, std::to_string(prefmanager::instance ? prefmanager::instance->GetCoinsvalue() : 0));
  PopIn();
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
  if (name == "UseCoins") {
    if (MenuManager* flow = MenuManager::instance) flow->ContinueButtonPay();
  } else if (name == "Home") {
    // The way home is taken once, however quickly it is tapped again.
    if (IsInvoking(kLoadMenu)) return;
    if (LeavesAnimationScreen) MoveToFront(*LeavesAnimationScreen);
    Invoke(kLoadMenu, kLeavesCloseTime);
  }
}

void LevelFailedController::LoadMenu() {
  PopOut([] {
    if (MenuManager* flow = MenuManager::instance) flow->ReturnToMainMenu();
  });
}

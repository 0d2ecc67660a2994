/*
 * Refreshes the coin text and slides the panel in each time it is enabled, and slides it out on
 * back unless the wheel is turning.
 */
#include "game/economy/FortuneSpinWheelController.h"

#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

FortuneSpinWheelController* FortuneSpinWheelController::instance = nullptr;

void FortuneSpinWheelController::Describe(wh::TypeBuilder<FortuneSpinWheelController>& t) {
  DescribePanel(t);
  t.Static("instance", &FortuneSpinWheelController::instance)
      .Field("TotalCoins", &FortuneSpinWheelController::TotalCoins)
      .Field("RewardScreen", &FortuneSpinWheelController::RewardScreen)
      .Method("OnBackBtnClick", &FortuneSpinWheelController::OnBackBtnClick)
      .Method("OnBackBtnClickGamePlay", &FortuneSpinWheelController::OnBackBtnClickGamePlay);
}

void FortuneSpinWheelController::Awake() {
  // A second panel does not replace the first, and OnDestroy clears the pointer only for the panel
  // that owns it.
  if (!instance) instance = this;
}

void FortuneSpinWheelController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FortuneSpinWheelController::OnEnable() {
  SetLabel(TotalCoins, std::to_string(prefmanager::instance ? prefmanager::instance->GetCoinsvalue() : 0));
  PopIn();
}

void FortuneSpinWheelController::OnBackBtnClick() {
  if (wheel && wheel->IsSpinning()) return;
  ClickOpen();
  // The callback captures a copy of the reference, so it does not need this panel, and it checks
  // that the reward screen still exists.
  wh::Ref<wh::GameObject> reward = RewardScreen;
  PopOut([reward] {
    if (reward) reward->SetActive(false);
  });
}

void FortuneSpinWheelController::OnBackBtnClickGamePlay() {
  OnBackBtnClick();
}

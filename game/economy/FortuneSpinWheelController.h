// The wheel panel: shows the saved coins as it slides in, and slides out by its back controls,
// putting the reward screen away with it. Back does nothing while the wheel turns.
#pragma once
#include "engine/ui/Text.h"
#include "engine/wheel/SpinWheel.h"
#include "game/ui/Panel.h"

class FortuneSpinWheelController : public Panel<FortuneSpinWheelController> {
 public:
  static constexpr const char* kTypeName = "FortuneSpinWheelController";
  static void Describe(wh::TypeBuilder<FortuneSpinWheelController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.15f;
  static constexpr float period = 0.65f;

  // The first live wheel panel.
  static FortuneSpinWheelController* instance;

  wh::Ref<wh::Text> TotalCoins;
  wh::Ref<wh::GameObject> RewardScreen;
  // The panel's wheel, so that back can wait for its spin.
  wh::Ref<wh::SpinWheel> wheel;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnBackBtnClick();
  void OnBackBtnClickGamePlay();
};

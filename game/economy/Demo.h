// The wheel's spin button and its payout. One spin per visit of the scene that holds the wheel,
// three per run of the game (counted in memory only): the button starts disabled with
// "COMPLETED" once the run's spins are used. While the wheel turns the panel's back controls are
// disabled too, so the spin and its payout always complete.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/wheel/SpinWheel.h"

class Demo : public wh::Behaviour<Demo> {
 public:
  static constexpr const char* kTypeName = "Demo";
  static void Describe(wh::TypeBuilder<Demo>& t);

  static constexpr int kSpinsPerRun = 3;
  // Spins left in this run of the game; never saved.
  static int counterSpin;

  wh::Ref<wh::Button> uiSpinButton;
  wh::Ref<wh::Text> uiSpinButtonText;
  wh::Ref<wh::SpinWheel> spinWheel;
  wh::Ref<wh::GameObject> rewardScreen;
  // The controls that leave the panel; off while the wheel turns.
  std::vector<wh::Ref<wh::Button>> backButtons;

  void Start() override;

 private:
  void OnSpinClick();
  void Payout(const wh::WheelPiece& piece);
  void SetBackButtons(bool usable);
};

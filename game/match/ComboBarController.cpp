/*
 * Runs the combo countdown once per frame: while the counter is above 1 it refreshes the label and
 * drains the bar, and an empty bar ends the combo through GameManager and hides the label.
 */
#include "game/match/ComboBarController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/screens/UiUtil.h"

void ComboBarController::Describe(wh::TypeBuilder<ComboBarController>& t) {
  t.Field("filledComboBar", &ComboBarController::filledComboBar)
      .Field("comboText", &ComboBarController::comboText)
      .Field("speed", &ComboBarController::speed)
      .Property(
          "fill",
          [](ComboBarController& c) {
            return c.filledComboBar ? c.filledComboBar->fillAmount.value() : 0.0f;
          },
          [](ComboBarController& c, float v) {
            if (c.filledComboBar) c.filledComboBar->fillAmount = v;
          });
}

void ComboBarController::Start() {
  if (filledComboBar) filledComboBar->fillAmount = 0.0f;
}

void ComboBarController::Update() {
  // Without a bar there is no countdown, so this class never ends the combo.
  if (!filledComboBar) return;
  if (GameManager::comboCounter > 1) {
    if (comboText) {
      comboText->gameObject().SetActive(true);
      SetLabel(comboText, "Combo x" + std::to_string(GameManager::comboCounter));
    }
    const float dt = gameObject().world().time.deltaTime;
    // At speed 2, a frame of 0.5 s takes 0.25 off; a speed of zero or less takes off 1 at once
    // instead of dividing.
    filledComboBar->fillAmount = filledComboBar->fillAmount.value() - (speed > 0.0f ? dt / speed : 1.0f);
  }
  // Checked after the drain, so the combo ends in the frame that empties the bar. The counter test
  // keeps an idle empty bar from calling EndCombo every frame.
  if (filledComboBar->fillAmount.value() <= 0.0f && GameManager::comboCounter > 1) {
    GameManager::EndCombo();
    if (comboText) comboText->gameObject().SetActive(false);
  }
}

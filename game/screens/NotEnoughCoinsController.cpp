/*
 * Plays the close sound for every name it is given, but only "Close" hides the pop-up, with no
 * slide.
 */
#include "game/screens/NotEnoughCoinsController.h"

#include "game/state/SoundEffects.h"

void NotEnoughCoinsController::Describe(wh::TypeBuilder<NotEnoughCoinsController>& t) {
  DescribePanel(t);
  t.Method("OnBtnClick", &NotEnoughCoinsController::OnBtnClick);
}

void NotEnoughCoinsController::OnBtnClick(const std::string& name) {
  PlaySfx(Sfx::Close);
  if (name == "Close") gameObject().SetActive(false);
}

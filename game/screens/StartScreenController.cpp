/*
 * Clicks for each button name it is given, and for "Play" also loads the match through SceneFlow,
 * which adds the cover and the time-scale reset.
 */
#include "game/screens/StartScreenController.h"

#include "game/screens/SceneFlow.h"
#include "game/state/SoundManager.h"

void StartScreenController::Describe(wh::TypeBuilder<StartScreenController>& t) {
  t.Method("OnBtnClick", &StartScreenController::OnBtnClick);
}

void StartScreenController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name == "Play") SceneFlow::Load(gameObject().world(), SceneFlow::kMatchScene);
}

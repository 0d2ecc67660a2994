/*
 * Slides the panel out when Back is pressed; the shared panel base does the moving.
 */
#include "game/screens/HowtoPlayController.h"

#include "game/state/SoundManager.h"

void HowtoPlayController::Describe(wh::TypeBuilder<HowtoPlayController>& t) {
  DescribePanel(t);
  t.Method("OnBackBtnClick", &HowtoPlayController::OnBackBtnClick);
}

void HowtoPlayController::OnBackBtnClick() {
  ClickOpen();
  PopOut();
}

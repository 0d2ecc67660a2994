/*
 * Passes a press of an "IKnow" button on to the match flow, which turns the page.
 */
#include "game/screens/HowToPlayPagesController.h"

#include "game/screens/MenuManager.h"
#include "game/state/SoundManager.h"

void HowToPlayPagesController::Describe(wh::TypeBuilder<HowToPlayPagesController>& t) {
  t.Method("OnBtnClick", &HowToPlayPagesController::OnBtnClick);
}

void HowToPlayPagesController::OnBtnClick(const std::string& name) {
  ClickOpen();
  // With any other name, or no match flow, the press only clicks.
  if (name == "IKnow" && MenuManager::instance) MenuManager::instance->IKnowButton();
}

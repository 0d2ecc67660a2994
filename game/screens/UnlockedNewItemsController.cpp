#include "game/screens/UnlockedNewItemsController.h"

#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"

void UnlockedNewItemsController::Describe(wh::TypeBuilder<UnlockedNewItemsController>& t) {
  DescribePanel(t);
  t.Method("OnBtnClick", &UnlockedNewItemsController::OnBtnClick);
}

void UnlockedNewItemsController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name != "Claim" && name != "Back") return;
  MenuManager* flow = MenuManager::instance;
  if (flow && flow->WinPopup) MoveToFront(*flow->WinPopup);
  if (flow && flow->UnlockedNewItemsScreen) flow->UnlockedNewItemsScreen->SetActive(false);
}

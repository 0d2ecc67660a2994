#include "game/screens/LevelCompletedController.h"

#include "game/screens/MenuManager.h"
#include "game/state/SoundManager.h"

void LevelCompletedController::Describe(wh::TypeBuilder<LevelCompletedController>& t) {
  DescribePanel(t);
  t.Method("OnBtnClick", &LevelCompletedController::OnBtnClick);
}

void LevelCompletedController::OnBtnClick(const std::string& name) {
  ClickOpen();
  MenuManager* flow = MenuManager::instance;
  if (!flow) return;
  if (name == "NextLevel")
    flow->NextLevel();
  else if (name == "Home")
    flow->ReturnToMainMenu();
  else if (name == "Restart")
    flow->RestartGame();
}

#include "game/screens/PauseScreenController.h"

#include "game/screens/MenuManager.h"
#include "game/state/SoundManager.h"

void PauseScreenController::Describe(wh::TypeBuilder<PauseScreenController>& t) {
  DescribePanel(t);
  t.Method("OnBtnClick", &PauseScreenController::OnBtnClick);
}

void PauseScreenController::OnBtnClick(const std::string& name) {
  ClickOpen();
  MenuManager* flow = MenuManager::instance;
  if (name == "Resume") {
    if (flow) {
      flow->ResumeGame();
      flow->ResumeCountdown();
    }
    gameObject().SetActive(false);
  } else if (name == "Restart") {
    if (flow) flow->RestartGame();
  } else if (name == "Home") {
    if (flow) flow->ReturnToMainMenu();
  }
}

// The win pop-up: the saved totals, the fixed rewards of going on, and four buttons that stay
// locked until the pop-up has settled. "NextLevel", "Home" and "Restart" close the leaves over
// the screen and change the scene 2 s later, and lock the pop-up's buttons for good while it is
// shown; "LeaderBoard" only clicks.
#pragma once
#include <string>

#include "game/ui/Panel.h"

namespace wh {
class Button;
class Text;
}  // namespace wh

class LevelCompletedController : public Panel<LevelCompletedController> {
 public:
  static constexpr const char* kTypeName = "LevelCompletedController";
  static void Describe(wh::TypeBuilder<LevelCompletedController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  wh::Ref<wh::Text> totalStars, totalCoins;
  wh::Ref<wh::Text> rewardedStars, rewardedCoins;
  wh::Ref<wh::Text> HiddenWord;
  wh::Ref<wh::GameObject> LeavesAnimationScreen;
  wh::Ref<wh::Button> Home, Restart, Leader, Next;

  void OnEnable() override;

  // Every button of the pop-up, by its name: "NextLevel", "Home", "Restart", "LeaderBoard".
  void OnBtnClick(const std::string& name);

  void EnableBtns();
  static constexpr wh::InvokeHandle kEnableBtns{"EnableBtns", &LevelCompletedController::EnableBtns};
  void LoadGame();
  static constexpr wh::InvokeHandle kLoadGame{"LoadGame", &LevelCompletedController::LoadGame};
  void LoadMenu();
  static constexpr wh::InvokeHandle kLoadMenu{"LoadMenu", &LevelCompletedController::LoadMenu};
  void RestartLevel();
  static constexpr wh::InvokeHandle kRestartLevel{"RestartLevel", &LevelCompletedController::RestartLevel};

 private:
  void SetButtons(bool interactable);

  bool choiceMade_ = false;
};

// The lose pop-up: the saved coins, a paid continue, the watch-ad offer and the way home (the
// leaves close over the screen first). The match flow slides it out when a continue starts.
#pragma once
#include <string>

#include "game/ui/Panel.h"

namespace wh {
class Text;
}

class LevelFailedController : public Panel<LevelFailedController> {
 public:
  static constexpr const char* kTypeName = "LevelFailedController";
  static void Describe(wh::TypeBuilder<LevelFailedController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  static LevelFailedController* instance;

  wh::Ref<wh::Text> totalCoins;
  wh::Ref<wh::GameObject> LeavesAnimationScreen;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Every button of the pop-up, by its name: "UseCoins", "WatchAd", "Home".
  void OnBtnClick(const std::string& name);

  void LoadMenu();
  static constexpr wh::InvokeHandle kLoadMenu{"LoadMenu", &LevelFailedController::LoadMenu};

 private:
  bool leaving_ = false;
};

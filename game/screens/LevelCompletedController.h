// The win pop-up: its buttons go on to the next level, home, or the same level again.
#pragma once
#include <string>

#include "game/ui/Panel.h"

class LevelCompletedController : public Panel<LevelCompletedController> {
 public:
  static constexpr const char* kTypeName = "LevelCompletedController";
  static void Describe(wh::TypeBuilder<LevelCompletedController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  // Every button of the pop-up, by its name: "NextLevel", "Home", "Restart".
  void OnBtnClick(const std::string& name);
};

// The pause screen: resume (the countdown runs again unless the match has ended), restart,
// home. Its sound and music toggles are bound straight to the match flow's.
#pragma once
#include <string>

#include "game/ui/Panel.h"

class Timer;

class PauseScreenController : public Panel<PauseScreenController> {
 public:
  static constexpr const char* kTypeName = "PauseScreenController";
  static void Describe(wh::TypeBuilder<PauseScreenController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  wh::Ref<Timer> timer;

  // "Resume", "Restart" and "Home".
  void OnBtnClick(const std::string& name);
};

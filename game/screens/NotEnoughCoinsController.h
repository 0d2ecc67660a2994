// The pop-up that refuses a paid continue for lack of coins; its one button closes it.
#pragma once
#include <string>

#include "game/ui/Panel.h"

class NotEnoughCoinsController : public Panel<NotEnoughCoinsController> {
 public:
  static constexpr const char* kTypeName = "NotEnoughCoinsController";
  static void Describe(wh::TypeBuilder<NotEnoughCoinsController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  // "Close" puts the pop-up away at once; the lose pop-up behind it stays.
  void OnBtnClick(const std::string& name);
};

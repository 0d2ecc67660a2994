// The new-items screen of the milestone levels: either button hands over to the win pop-up.
#pragma once
#include <string>

#include "game/ui/Panel.h"

class UnlockedNewItemsController : public Panel<UnlockedNewItemsController> {
 public:
  static constexpr const char* kTypeName = "UnlockedNewItemsController";
  static void Describe(wh::TypeBuilder<UnlockedNewItemsController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  // "Claim" and "Back" both show the win pop-up and put this screen away at once.
  void OnBtnClick(const std::string& name);
};

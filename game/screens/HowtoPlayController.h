// The one-page how-to-play panel that the pause and settings screens open (the match's first
// help is the paged one, HowToPlayPagesController). It slides in when shown; Back slides it out.
#pragma once
#include "game/ui/Panel.h"

class HowtoPlayController : public Panel<HowtoPlayController> {
 public:
  static constexpr const char* kTypeName = "HowtoPlayController";
  static void Describe(wh::TypeBuilder<HowtoPlayController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  void OnBackBtnClick();
};

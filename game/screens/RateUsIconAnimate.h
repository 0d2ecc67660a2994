// The rate-us icon's loop: every frame in turn, then again from the first, for as long as the
// icon's component is active. The next cycle is the icon's own routine, whoever started the
// first. With no frames there is nothing to show, and the loop ends instead of spinning.
#pragma once
#include "engine/core/Handles.h"
#include "game/screens/FrameAnimation.h"

class RateUsIconAnimate : public FrameAnimation<RateUsIconAnimate> {
 public:
  static constexpr const char* kTypeName = "RateUsIconAnimate";
  static void Describe(wh::TypeBuilder<RateUsIconAnimate>& t);

  static constexpr float kFrameDelay = 0.025f;
  wh::Routine AnimateIcon();
  static constexpr wh::StepHandle kAnimateIcon{"AnimateIcon", &RateUsIconAnimate::AnimateIcon};
};

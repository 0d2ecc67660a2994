// The leaves that a result or pause screen closes over the screen: activated, it covers, and
// the screen that activated it changes the scene itself. While it is up it catches every tap,
// so a second choice cannot reach the buttons below.
#pragma once
#include "engine/core/Handles.h"
#include "game/screens/FrameAnimation.h"

class LeavesAnimationNextButton : public FrameAnimation<LeavesAnimationNextButton> {
 public:
  static constexpr const char* kTypeName = "LeavesAnimationNextButton";
  static void Describe(wh::TypeBuilder<LeavesAnimationNextButton>& t);

  void OnEnable() override;
  // The covering half of the frames.
  wh::Routine AnimateLeaves();
  static constexpr wh::StepHandle kAnimateLeavesRun{"AnimateLeaves", &LeavesAnimationNextButton::AnimateLeaves};
};

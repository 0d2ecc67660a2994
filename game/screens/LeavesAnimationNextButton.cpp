/*
 * Plays the leaves sound and the covering half of the frames on each activation, and schedules no
 * scene change of its own.
 */
#include "game/screens/LeavesAnimationNextButton.h"

#include "game/screens/LeavesTiming.h"

void LeavesAnimationNextButton::Describe(wh::TypeBuilder<LeavesAnimationNextButton>& t) {
  DescribeFrames(t);
  t.Step(kAnimateLeavesRun);
}

void LeavesAnimationNextButton::OnEnable() {
  PlayLeavesSound();
  StartCoroutine(AnimateLeaves());
}

wh::Routine LeavesAnimationNextButton::AnimateLeaves() {
  return Run(0, FrameRun::Half(icons), LeavesTiming::kFrameDelay);
}

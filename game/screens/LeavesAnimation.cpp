/*
 * Plays the covering half of the leaves frames when activated, and loads the match scene 1 s
 * later.
 */
#include "game/screens/LeavesAnimation.h"

#include "game/screens/LeavesTiming.h"
#include "game/screens/SceneFlow.h"

void LeavesAnimation::Describe(wh::TypeBuilder<LeavesAnimation>& t) {
  DescribeFrames(t);
  t.Step(kAnimateLeavesRun).Invokable(kLoadGame);
}

void LeavesAnimation::OnEnable() {
  PlayLeavesSound();
  StartCoroutine(AnimateLeaves());
  // Ten covering frames at 0.075 s take about 0.75 s, so the cover is complete before the load.
  Invoke(kLoadGame, LeavesTiming::kLoadGameDelay);
}

wh::Routine LeavesAnimation::AnimateLeaves() {
  return Run(0, FrameRun::Half(icons), LeavesTiming::kFrameDelay);
}

void LeavesAnimation::LoadGame() {
  SceneFlow::Load(gameObject().world(), SceneFlow::kMatchScene);
}

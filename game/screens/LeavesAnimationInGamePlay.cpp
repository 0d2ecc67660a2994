#include "game/screens/LeavesAnimationInGamePlay.h"

#include "engine/core/World.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/LeavesTiming.h"
#include "game/screens/SceneFlow.h"

void LeavesAnimationInGamePlay::Describe(wh::TypeBuilder<LeavesAnimationInGamePlay>& t) {
  using C = LeavesAnimationInGamePlay;
  DescribeFrames(t);
  t.Method("CloseBtnClick", &C::CloseBtnClick).Step(kAnimateLeavesRun).Invokable(kAnimateLeaves).Invokable(kLoadGame);
}

void LeavesAnimationInGamePlay::OnEnable() {
  if (gameObject().world().activeSceneIndex() != SceneFlow::kMatchScene) return;
  animateLeaves();
  Invoke(kLoadGame, LeavesTiming::kLoadGameDelay);
}

wh::Routine LeavesAnimationInGamePlay::AnimateLeaves() {
  // The screen shows (and catches taps) while its leaves move away, and goes once they have.
  wh::Ref<wh::GameObject> screen = gameObject().ref();
  gameObject().SetActive(true);
  co_await Run(FrameRun::Half(icons), static_cast<int>(icons.size()), LeavesTiming::kFrameDelay);
  if (screen) screen->SetActive(false);
}

void LeavesAnimationInGamePlay::CloseBtnClick() {
  Invoke(kAnimateLeaves, kCloseUncoverDelay);
}

void LeavesAnimationInGamePlay::animateLeaves() {
  PlayLeavesSound();
  StartCoroutine(AnimateLeaves());
}

void LeavesAnimationInGamePlay::LoadGame() {
  if (GamePlayController* hud = GamePlayController::instance) hud->OnAnimatedUIIn();
}

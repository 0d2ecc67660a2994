/*
 * Plays the uncovering half of the leaves frames, then hides the image. In the match scene,
 * activation starts this and tells the HUD 1 s later; in other scenes activation does nothing, and
 * the uncovering waits for a call to animateLeaves or CloseBtnClick.
 */
#include "game/screens/LeavesAnimationInGamePlay.h"

#include "engine/core/World.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/LeavesTiming.h"
#include "game/screens/SceneFlow.h"

void LeavesAnimationInGamePlay::Describe(wh::TypeBuilder<LeavesAnimationInGamePlay>& t) {
  using C = LeavesAnimationInGamePlay;
  DescribeFrames(t);
  // "AnimateLeaves" is the coroutine and "animateLeaves" the invokable that plays the sound and
  // starts it; the names differ only in case.
  t.Method("CloseBtnClick", &C::CloseBtnClick).Step(kAnimateLeavesRun).Invokable(kAnimateLeaves).Invokable(kLoadGame);
}

void LeavesAnimationInGamePlay::OnEnable() {
  if (gameObject().world().activeSceneIndex() != SceneFlow::kMatchScene) return;
  animateLeaves();
  Invoke(kLoadGame, LeavesTiming::kLoadGameDelay);
}

wh::Routine LeavesAnimationInGamePlay::AnimateLeaves() {
  // The leaves show (and catch taps) while they move away, and go once they have.
  wh::Ref<wh::UiImage> image = mainImage;
  if (image) image->SetEnabled(true);
  co_await Run(FrameRun::Half(icons), static_cast<int>(icons.size()), LeavesTiming::kFrameDelay);
  co_await wh::Wait(LeavesTiming::kFrameDelay);  // the last frame shows as long as the others
  if (image) image->SetEnabled(false);
}

void LeavesAnimationInGamePlay::CloseBtnClick() {
  Invoke(kAnimateLeaves, kCloseUncoverDelay);
}

void LeavesAnimationInGamePlay::animateLeaves() {
  PlayLeavesSound();
  StartCoroutine(AnimateLeaves());
}

void LeavesAnimationInGamePlay::LoadGame() {
  // No scene is loaded here: the HUD, if there is one, is told that the screen is open.
  if (GamePlayController* hud = GamePlayController::instance) hud->OnAnimatedUIIn();
}

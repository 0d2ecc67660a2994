// The leaves that open over a scene: in the match it uncovers by itself when activated and 1 s
// later tells the HUD that the screen is open; in the menu it waits to be started (the menu's
// entrance, or its close control).
#pragma once
#include "engine/core/Handles.h"
#include "game/screens/FrameAnimation.h"

class LeavesAnimationInGamePlay : public FrameAnimation<LeavesAnimationInGamePlay> {
 public:
  static constexpr const char* kTypeName = "LeavesAnimationInGamePlay";
  static void Describe(wh::TypeBuilder<LeavesAnimationInGamePlay>& t);

  void OnEnable() override;
  // The uncovering half of the frames.
  wh::Routine AnimateLeaves();
  static constexpr wh::StepHandle kAnimateLeavesRun{"AnimateLeaves", &LeavesAnimationInGamePlay::AnimateLeaves};
  // The close control: uncover 0.5 s later ("animateLeaves"); the menu's buttons come in by the
  // menu's own "AnimateBtns", which the menu schedules.
  void CloseBtnClick();
  void animateLeaves();
  static constexpr wh::InvokeHandle kAnimateLeaves{"animateLeaves",
                                                   &LeavesAnimationInGamePlay::animateLeaves};
  void LoadGame();
  void PlayOpeningSound() { PlayLeavesSound(); }
  static constexpr wh::InvokeHandle kLoadGame{"LoadGame", &LeavesAnimationInGamePlay::LoadGame};

  static constexpr float kCloseUncoverDelay = 0.5f;
};

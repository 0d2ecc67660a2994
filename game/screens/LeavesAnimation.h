// The leaves that close over the menu when the player leaves it: activated, it covers, and 1 s
// later "LoadGame" loads the match. Activated twice, it loads twice.
#pragma once
#include "engine/core/Handles.h"
#include "game/screens/FrameAnimation.h"

class LeavesAnimation : public FrameAnimation<LeavesAnimation> {
 public:
  static constexpr const char* kTypeName = "LeavesAnimation";
  static void Describe(wh::TypeBuilder<LeavesAnimation>& t);

  void OnEnable() override;
  wh::Routine AnimateLeaves();
  static constexpr wh::StepHandle kAnimateLeavesRun{"AnimateLeaves", &LeavesAnimation::AnimateLeaves};
  void LoadGame();
  static constexpr wh::InvokeHandle kLoadGame{"LoadGame", &LeavesAnimation::LoadGame};
};

// The lose pop-up's ring clock: no choice in time means back to the menu.
#pragma once
#include "engine/core/GameObject.h"

namespace wh {
class Text;
}  // namespace wh

// Counts `ringTime` seconds down, then leaves the match for the main menu.
class GameOverTimer : public wh::Behaviour<GameOverTimer> {
 public:
  static constexpr const char* kTypeName = "GameOverTimer";
  static void Describe(wh::TypeBuilder<GameOverTimer>& t);

  float ringTime = 5.0f;
  bool ringtimerIsRunning = false;
  wh::Ref<wh::Text> timeText;

  void Start() override;
  void Update() override;
  wh::Routine ReturnToMainMenuDelay();
  static constexpr wh::StepHandle kReturnToMainMenuDelay{"ReturnToMainMenuDelay",
                                                         &GameOverTimer::ReturnToMainMenuDelay};
};

// The level countdown and the three small clocks of the lose screens.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace wh {
class UiImage;
class Text;
}  // namespace wh

// Counts the level's time down in game time; stands still while the clock power-up's freeze
// lasts; ends the match when it runs out. Its length comes from the saved "TimeSetting",
// lowered on every fifth level.
class Timer : public wh::Behaviour<Timer> {
 public:
  static constexpr const char* kTypeName = "Timer";
  static void Describe(wh::TypeBuilder<Timer>& t);

  float timeRemaining = 0.0f;
  bool timerIsRunning = false;
  wh::Ref<wh::Text> timeText;

  void Awake() override;
  void Start() override;
  void Update() override;

  // "{0:00}:{1:00}" of (t + 1) as minutes and seconds, rounded down.
  static std::string Format(float t);
  // The level length for a stored setting on a level (and whether it changes the setting).
  static float LevelLength(float stored, int level, bool* changed);

 private:
  void DisplayTime(float t);
};

// Ten seconds on the lose pop-up while its watch-ad button is offered, then the button goes.
class TimerLoseLevel : public wh::Behaviour<TimerLoseLevel> {
 public:
  static constexpr const char* kTypeName = "TimerLoseLevel";
  static void Describe(wh::TypeBuilder<TimerLoseLevel>& t);

  wh::Ref<wh::UiImage> uiFill;
  wh::Ref<wh::Text> uiText;
  std::int32_t Duration = 10;
  std::int32_t remainingDuration = 10;
  wh::Ref<wh::GameObject> WatchAdBtn;

  void OnEnable() override;
  wh::Routine UpdateTimer();
  static constexpr wh::StepHandle kUpdateTimer{"UpdateTimer", &TimerLoseLevel::UpdateTimer};
};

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

// Drains a ring over the same time as the GameOverTimer beside it.
class TimerRingController : public wh::Behaviour<TimerRingController> {
 public:
  static constexpr const char* kTypeName = "TimerRingController";
  static void Describe(wh::TypeBuilder<TimerRingController>& t);

  wh::Ref<wh::UiImage> filledRingTimer;
  wh::Ref<GameOverTimer> overTimer;
  float speed = 0.0f;

  void Start() override;
  void Update() override;
};

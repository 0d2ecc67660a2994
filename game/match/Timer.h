// The level countdown.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace wh {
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

  // The one writer of timerIsRunning: a win, a full bar, a continue and the pause screen all
  // stop or restart the clock through here.
  void SetRunning(bool running) { timerIsRunning = running; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The longest level a stored "TimeSetting" may ask for: one day.
  static constexpr float kLongestLevel = 24.0f * 60.0f * 60.0f;

  // "{0:00}:{1:00}" of (t + 1) as minutes and seconds, rounded down. A time below -1 s (or not
  // a number) reads 00:00 and one above the longest level reads as the longest level.
  static std::string Format(float t);
  // The stored setting as the clock uses it: one that is not finite, not above 0 or longer
  // than a day reads as the default, with a log line.
  static float ReadTimeSetting();
  // The level length for a stored setting on a level (and whether it changes the setting).
  static float LevelLength(float stored, int level, bool* changed);

 private:
  void DisplayTime(float t);
};

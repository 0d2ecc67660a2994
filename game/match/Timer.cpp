/*
 * Turns a stored setting into the level's length, counts it down by the frame's delta time and
 * calls the match controller's GameOver when it is used up. Awake needs GameManager::levelNo to be
 * current, since that decides the length; Start then sets the clock going. An update either counts
 * or passes its time to the clock freeze, not both.
 */
#include "game/match/Timer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"

namespace {
float Dt() { return wh::World::Current()->time.deltaTime; }
}  // namespace

void Timer::Describe(wh::TypeBuilder<Timer>& t) {
  t.Field("timeRemaining", &Timer::timeRemaining)
      .Field("timerIsRunning", &Timer::timerIsRunning)
      .Field("timeText", &Timer::timeText);
}

float Timer::LevelLength(float stored, int level, bool* changed) {
  *changed = level != 0 && level % 5 == 0;
  if (!*changed) return stored;
  // On level 5 a stored 300 becomes 285, 120 becomes 105 and 110 goes back up to 120.
  return stored < 120.0f ? 120.0f : stored - 15.0f;
}

float Timer::ReadTimeSetting() {
  const float stored = wh::Prefs::GetFloat(keys::kTimeSetting, keys::kDefaultTimeSetting);
  if (std::isfinite(stored) && stored > 0.0f && stored <= kLongestLevel) return stored;
  std::ostringstream line;
  line << "The stored TimeSetting " << stored << " is not a level length; the level lasts "
       << keys::kDefaultTimeSetting << " seconds";
  wh::Log(line.str());
  return keys::kDefaultTimeSetting;
}

void Timer::Awake() {
  const float stored = ReadTimeSetting();
  bool changed = false;
  timeRemaining = LevelLength(stored, GameManager::levelNo, &changed);
  if (changed) wh::Prefs::SetFloat(keys::kTimeSetting, timeRemaining);
}

void Timer::Start() { SetRunning(true); }

std::string Timer::Format(float t) {
  // Clamped first: a whole-number conversion of a huge or NaN value is undefined.
  const float u = (std::isnan(t) ? -1.0f : std::clamp(t, -1.0f, kLongestLevel)) + 1.0f;
  // A time of 59.5 is 60.5 after the added second and reads 01:00; a time of 0 reads 00:01.
  const int minutes = static_cast<int>(std::floor(u / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.0f)));
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void Timer::DisplayTime(float t) { SetLabel(timeText, Format(t)); }

void Timer::Update() {
  GameManager* gm = GameManager::instance;
  const bool frozen = gm && gm->clockPowerup;
  if (timerIsRunning && !frozen) {
    // The tutorial's clock never moves and never runs out, whatever time it was given.
    if (GameManager::levelNo == 0) {
      SetLabel(timeText, "00:00");
      return;
    }
    if (timeRemaining > 0.0f) {
      timeRemaining -= Dt();
      DisplayTime(timeRemaining);
    } else {
      // Reached on the tick after the time falls to 0 or below. The clock stops before GameOver is
      // called, so the next update does not come back into this branch.
      wh::Log("Time has run out!");
      timeRemaining = 0.0f;
      SetRunning(false);
      if (gm) gm->GameOver();
    }
  } else if (gm) {
    gm->RunDownClockFreeze(Dt());
  }
}

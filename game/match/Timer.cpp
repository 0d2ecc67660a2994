#include "game/match/Timer.h"

#include <cmath>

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
  return stored < 120.0f ? 120.0f : stored - 15.0f;
}

void Timer::Awake() {
  const float stored = wh::Prefs::GetFloat(keys::kTimeSetting, keys::kDefaultTimeSetting);
  bool changed = false;
  timeRemaining = LevelLength(stored, GameManager::levelNo, &changed);
  if (changed) wh::Prefs::SetFloat(keys::kTimeSetting, timeRemaining);
}

void Timer::Start() { SetRunning(true); }

std::string Timer::Format(float t) {
  const float u = t + 1.0f;
  const int minutes = static_cast<int>(std::floor(u / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.0f)));
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void Timer::DisplayTime(float t) { SetLabel(timeText, Format(t)); }

void Timer::Update() {
  GameManager* gm = GameManager::instance;
  const bool frozen = gm && gm->clockPowerup;
  if (timerIsRunning && !frozen) {
    if (timeRemaining > 0.0f) {
      if (GameManager::levelNo == 0) {
        SetLabel(timeText, "00:00");
        return;
      }
      timeRemaining -= Dt();
      DisplayTime(timeRemaining);
    } else {
      wh::Log("Time has run out!");
      timeRemaining = 0.0f;
      SetRunning(false);
      if (gm) gm->GameOver();
    }
  } else if (gm) {
    gm->RunDownClockFreeze(Dt());
  }
}

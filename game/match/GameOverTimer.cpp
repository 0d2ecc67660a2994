/*
 * Counts down from the moment it starts, shows the seconds left and, once they are used up, waits
 * two more before going to the main menu.
 */
#include "game/match/GameOverTimer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"

namespace {
float Dt() {
  return wh::World::Current()->time.deltaTime;
}
}  // namespace

void GameOverTimer::Describe(wh::TypeBuilder<GameOverTimer>& t) {
  t.Field("ringTime", &GameOverTimer::ringTime)
      .Field("ringtimerIsRunning", &GameOverTimer::ringtimerIsRunning)
      .Field("timeText", &GameOverTimer::timeText)
      .Step(GameOverTimer::kReturnToMainMenuDelay);
}

void GameOverTimer::Start() {
  ringtimerIsRunning = true;
}

void GameOverTimer::Update() {
  if (!ringtimerIsRunning) return;
  if (ringTime > 0.0f) {
    ringTime -= Dt();
    // Adding 1 rounds up: 4.98 left shows as 05, and a last step just below zero shows 00.
    SetLabel(timeText, TwoDigits(static_cast<int>(std::floor(std::fmod(ringTime + 1.0f, 60.0f)))));
  } else {
    wh::Log("Time has run out!");
    // Cleared here so that later ticks don't start the return again.
    ringtimerIsRunning = false;
    StartCoroutine(kReturnToMainMenuDelay);
  }
}

wh::Routine GameOverTimer::ReturnToMainMenuDelay() {
  co_await wh::Wait(2.0f);
  if (MenuManager::instance) MenuManager::instance->ReturnToMainMenu();
}

#include "game/match/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"

namespace {
float Dt() { return wh::World::Current()->time.deltaTime; }
}  // namespace

// --- Timer ---------------------------------------------------------------------------------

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

void Timer::Start() { timerIsRunning = true; }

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
      timerIsRunning = false;
      if (gm) gm->GameOver();
    }
  } else if (gm) {
    gm->clockPowerupTimeRemaining -= Dt();
    if (gm->clockPowerupTimeRemaining <= 0.0f) gm->clockPowerup = false;
  }
}

// --- TimerLoseLevel ------------------------------------------------------------------------

void TimerLoseLevel::Describe(wh::TypeBuilder<TimerLoseLevel>& t) {
  t.Field("uiFill", &TimerLoseLevel::uiFill)
      .Field("uiText", &TimerLoseLevel::uiText)
      .Field("Duration", &TimerLoseLevel::Duration)
      .Field("remainingDuration", &TimerLoseLevel::remainingDuration)
      .Field("WatchAdBtn", &TimerLoseLevel::WatchAdBtn)
      .Step(TimerLoseLevel::kUpdateTimer);
}

void TimerLoseLevel::OnEnable() {
  Duration = 10;
  remainingDuration = 10;
  StartCoroutine(kUpdateTimer);
  if (WatchAdBtn) WatchAdBtn->SetActive(true);
}

wh::Routine TimerLoseLevel::UpdateTimer() {
  while (remainingDuration >= 0) {
    SetLabel(uiText, TwoDigits(remainingDuration / 60) + ":" + TwoDigits(remainingDuration % 60));
    if (uiFill)
      uiFill->fillAmount =
          Duration == 0 ? 0.0f : static_cast<float>(remainingDuration) / static_cast<float>(Duration);
    --remainingDuration;
    co_await wh::Wait(1.0f);
    co_await wh::NextFrame();
  }
  wh::Log("End");
  if (WatchAdBtn) WatchAdBtn->SetActive(false);
}

// --- GameOverTimer -------------------------------------------------------------------------

void GameOverTimer::Describe(wh::TypeBuilder<GameOverTimer>& t) {
  t.Field("ringTime", &GameOverTimer::ringTime)
      .Field("ringtimerIsRunning", &GameOverTimer::ringtimerIsRunning)
      .Field("timeText", &GameOverTimer::timeText)
      .Step(GameOverTimer::kReturnToMainMenuDelay);
}

void GameOverTimer::Start() { ringtimerIsRunning = true; }

void GameOverTimer::Update() {
  if (!ringtimerIsRunning) return;
  if (ringTime > 0.0f) {
    ringTime -= Dt();
    SetLabel(timeText, TwoDigits(static_cast<int>(std::floor(std::fmod(ringTime + 1.0f, 60.0f)))));
  } else {
    wh::Log("Time has run out!");
    ringtimerIsRunning = false;
    StartCoroutine(kReturnToMainMenuDelay);
  }
}

wh::Routine GameOverTimer::ReturnToMainMenuDelay() {
  co_await wh::Wait(2.0f);
  if (MenuManager::instance) MenuManager::instance->ReturnToMainMenu();
}

// --- TimerRingController -------------------------------------------------------------------

void TimerRingController::Describe(wh::TypeBuilder<TimerRingController>& t) {
  t.Field("filledRingTimer", &TimerRingController::filledRingTimer)
      .Field("overTimer", &TimerRingController::overTimer)
      .Field("speed", &TimerRingController::speed);
}

void TimerRingController::Start() {
  if (filledRingTimer) filledRingTimer->fillAmount = 1.0f;
  if (auto* o = gameObject().GetComponent<GameOverTimer>()) overTimer = o->ref<GameOverTimer>();
  speed = overTimer ? overTimer->ringTime : 0.0f;
}

void TimerRingController::Update() {
  if (!filledRingTimer) return;
  if (filledRingTimer->fillAmount.value() != 0.0f)
    filledRingTimer->fillAmount = filledRingTimer->fillAmount.value() - (speed > 0.0f ? Dt() / speed : 1.0f);
  if (filledRingTimer->fillAmount.value() == 0.0f) filledRingTimer->gameObject().SetActive(false);
}

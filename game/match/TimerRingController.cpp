/*
 * Start fills the ring and takes its duration from the timer; each update then removes that tick's
 * share and switches the ring's object off once the fill equals 0.
 */
#include "game/match/TimerRingController.h"

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"

namespace {
float Dt() {
  return wh::World::Current()->time.deltaTime;
}
}  // namespace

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
  // A 5 second ring loses 0.02 on a 0.1 second tick. Without a positive speed the whole 1.0 goes
  // at once, which avoids a division by zero.
  if (filledRingTimer->fillAmount.value() != 0.0f)
    filledRingTimer->fillAmount = filledRingTimer->fillAmount.value() - (speed > 0.0f ? Dt() / speed : 1.0f);
  if (filledRingTimer->fillAmount.value() == 0.0f) filledRingTimer->gameObject().SetActive(false);
}

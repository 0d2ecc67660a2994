/*
 * Update moves the object and, past the end mark, starts a coroutine that later puts it back;
 * `waiting_` keeps the two in step.
 */
#include "game/ui/ShineMovement.h"

#include "engine/core/World.h"

void ShineMovement::Describe(wh::TypeBuilder<ShineMovement>& t) {
  using C = ShineMovement;
  t.Field("startPos", &C::startPos)
      .Field("endPos", &C::endPos)
      .Field("speed", &C::speed)
      .Field("timeBetweenEachShine", &C::timeBetweenEachShine)
      .Step(kDelayShining);
}

void ShineMovement::Update() {
  wh::Transform& t = transform();
  t.SetPosition(t.position() + t.right() * (speed * gameObject().world().time.unscaledDeltaTime));
  // Only world x is compared, so the sweep must run towards greater x; without `endPos` it never
  // ends.
  if (!waiting_ && endPos && t.position().x > endPos->transform().position().x) {
    waiting_ = true;
    StartCoroutine(kDelayShining);
  }
}

// Deactivation ends the wait; the next pass starts a new one.
void ShineMovement::OnDisable() {
  waiting_ = false;
}

wh::Routine ShineMovement::DelayShining() {
  co_await wh::WaitRealtime(timeBetweenEachShine);
  waiting_ = false;
  // Without `startPos` the shine stays past the end and the next Update starts another wait.
  if (startPos) transform().SetPosition(startPos->transform().position());
}

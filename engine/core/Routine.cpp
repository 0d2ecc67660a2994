/*
 * Ties coroutines to the current world: a wait stores its kind and wake time in the promise, and
 * an escaped exception is handed to the world.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wh {

void Routine::promise_type::unhandled_exception() {
  failed = true;
  if (World* w = World::Current())
    w->RoutineFailed(std::current_exception());
  else
    Log("A timed routine stopped with an error outside any world");
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = kind;
  const World* w = World::Current();
  if (!w) {
    p.resumeAt = 0.0;
    return;
  }
  // A game-time wait of 0.5 begun at 10.0 resumes at 10.5.
  p.resumeAt = kind == WaitKind::RealTime ? w->time.realtime + seconds : w->time.time + seconds;
}

}  // namespace wh

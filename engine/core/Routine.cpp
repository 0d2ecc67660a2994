#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wh {

void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string("A timed routine stopped with an error: ") + e.what());
  } catch (...) {
    Log("A timed routine stopped with an unknown error");
  }
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = kind;
  const World* w = World::Current();
  if (!w) {
    p.resumeAt = 0.0;
    return;
  }
  p.resumeAt = kind == WaitKind::RealTime ? w->time.realtime + seconds : w->time.time + seconds;
}

}  // namespace wh

// The local clock of a recorded or replayed run: it starts at a written moment and runs on with
// the world's real time, so that calendar days turn over at the same frame on every replay.
#pragma once
#include <optional>
#include <string>

#include "engine/system/LocalClock.h"

namespace wh {

class World;

class ReplayClock {
 public:
  // Pins LocalNow to `start`, going on with `world`'s real time from now.
  static void Pin(World& world, const LocalDateTime& start);
  // The device's clock again.
  static void Unpin();
  // The current local time as written in a replay, read back so that the pinned value is
  // exactly the written one.
  static LocalDateTime NowAsWritten(std::string* text);
};

}  // namespace wh

/*
 * Overrides LocalNow with a closure that adds the world time elapsed since the pin to a fixed
 * start; it keeps a raw World pointer, so Unpin must come before that world is destroyed.
 */
#include "engine/replay/ReplayClock.h"

#include "engine/core/World.h"

namespace wh {

void ReplayClock::Pin(World& world, const LocalDateTime& start) {
  World* w = &world;
  const double from = w->time.realtime;
  const std::int64_t base = UtcTicks(start);
  const int offset = start.utcOffsetMinutes;
  SetLocalNowOverride([w, from, base, offset] {
    // Ten million ticks make a second: 1.5 s adds 15,000,000.
    const auto elapsed = static_cast<std::int64_t>((w->time.realtime - from) * 1e7);
    return FromUtcTicks(base + elapsed, offset);
  });
}

void ReplayClock::Unpin() {
  SetLocalNowOverride({});
}

LocalDateTime ReplayClock::NowAsWritten(std::string* text) {
  *text = FormatRoundTrip(LocalNow());
  return ParseRoundTrip(*text).value_or(LocalNow());
}

}  // namespace wh

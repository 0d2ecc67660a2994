/*
 * Turns a saved claim time, the last claimed day and the current instant into the day on offer,
 * the wait for the next one and the stock it pays into. The functions keep no state, so a check
 * may be repeated freely. Arithmetic runs on UTC ticks, and a moved date goes back to the offset
 * it came with.
 */
#include "game/economy/DailyRewardRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/state/SaveKeys.h"

namespace dailyrules {

DayState Check(const std::optional<wh::LocalDateTime>& lastClaim, int storedLastReward, int days,
               const wh::LocalDateTime& now) {
  DayState s;
  if (days <= 0) return s;
  // The bound also keeps the offer within the list: lastReward + 1 is formed only when lastReward
  // is below days.
  s.lastReward = std::clamp(storedLastReward, 0, days);
  if (!lastClaim) {
    s.availableReward = 1;
    s.lastReward = 0;
    return s;
  }
  // A clock set back counts like one set forward.
  std::int64_t gap = wh::UtcTicks(now) - wh::UtcTicks(*lastClaim);
  if (gap < 0) gap = -gap;
  // Division drops the part day. With day 3 claimed out of 7, a gap of 23 h offers nothing, 30 h
  // offers day 4, and 48 h or more starts again at day 1.
  const std::int64_t wholeDays = gap / kTicksPerDay;
  if (wholeDays == 0) {
    s.availableReward = 0;
  } else if (wholeDays == 1) {
    if (s.lastReward == days) {
      s.availableReward = 1;
      s.lastReward = 0;
    } else {
      s.availableReward = s.lastReward + 1;
    }
  } else {
    s.availableReward = 1;
    s.lastReward = 0;
  }
  return s;
}

std::int64_t TicksUntilNext(const wh::LocalDateTime& lastClaim, const wh::LocalDateTime& now) {
  return wh::UtcTicks(lastClaim) + kTicksPerDay - wh::UtcTicks(now);
}

std::string Countdown(std::int64_t ticks) {
  // Part seconds are dropped: 90,061 s reads 25:01:01.
  const std::int64_t seconds = std::max<std::int64_t>(ticks, 0) / kTicksPerSecond;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

wh::LocalDateTime AddHours(const wh::LocalDateTime& t, std::int64_t hours) {
  return wh::FromUtcTicks(wh::UtcTicks(t) + hours * kTicksPerHour, t.utcOffsetMinutes);
}

wh::LocalDateTime AddSeconds(const wh::LocalDateTime& t, double seconds) {
  // Infinity and NaN have no integer to round to, so the time stays as it was.
  if (!std::isfinite(seconds)) return t;
  return wh::FromUtcTicks(
      wh::UtcTicks(t) + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)),
      t.utcOffsetMinutes);
}

std::int32_t CheckedDebugHours(std::int32_t saved) {
  return saved < -kMaxDebugHours || saved > kMaxDebugHours ? 0 : saved;
}

const char* StockKeyOfDay(int day) {
  switch (day) {
    case 1:
    case 5:
    case 7:
      return keys::kHint;
    case 2:
      return keys::kRestore;
    case 3:
      return keys::kTimer;
    case 4:
    case 6:
      return keys::kBlow;
    default:
      return nullptr;
  }
}

}  // namespace dailyrules

// The calendar's arithmetic, apart from any component: which day may be claimed at an instant,
// how long until the next one, the countdown's text, the debug offset's bounds and which stock a
// day pays into. Instants are compared as UTC, so a claim saved in one time zone reads back
// correctly in another.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/LocalClock.h"

namespace dailyrules {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// Ten years either way: beyond that a saved offset can only be damage, and adding it to a date
// would leave the years a date can hold.
inline constexpr std::int32_t kMaxDebugHours = 87'600;

struct DayState {
  int availableReward = 0;  // 1..n, or 0 when nothing may be claimed
  int lastReward = 0;       // the last day claimed, 0..n
};

// `lastClaim` empty = never claimed. `storedLastReward` is the saved value as it stands: below 0
// counts as 0, and n or more as a finished list (Day 1 comes next). `days` is the list's length.
DayState Check(const std::optional<wh::LocalDateTime>& lastClaim, int storedLastReward, int days,
               const wh::LocalDateTime& now);

// The time left until the next day may be claimed: the claim plus 24 hours, less `now`.
std::int64_t TicksUntilNext(const wh::LocalDateTime& lastClaim, const wh::LocalDateTime& now);

// "HH:MM:SS" with the total hours (30:00:00 for a day and a quarter, not 06:00:00); a time gone
// by shows as 00:00:00.
std::string Countdown(std::int64_t ticks);

// `t` moved by whole hours, in its own zone.
wh::LocalDateTime AddHours(const wh::LocalDateTime& t, std::int64_t hours);
// `t` moved by seconds (the clock's tick), in its own zone.
wh::LocalDateTime AddSeconds(const wh::LocalDateTime& t, double seconds);

// The saved debug offset, or 0 when it lies outside ±kMaxDebugHours.
std::int32_t CheckedDebugHours(std::int32_t saved);

// The stock a claimed day credits: "hintpref", "restorepref", "timerpref", "blowpref", or null
// for day 8 and beyond.
const char* StockKeyOfDay(int day);

}  // namespace dailyrules

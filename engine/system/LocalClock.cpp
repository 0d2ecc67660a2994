/*
 * Converts between calendar fields with a zone offset, a count of 100 ns ticks since 1970, and
 * saved text. Dates pass through a day number, so UtcTicks and FromUtcTicks need no time zone data
 * and also work before 1970. LocalNow reads the system clock unless an override is set; that
 * override is the only state shared here, and a mutex guards it.
 */
#include "engine/system/LocalClock.h"

#include <time.h>

#include <cstdio>
#include <mutex>

namespace wh {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

struct Override {
  std::mutex mutex;
  std::function<LocalDateTime()> now;
};
Override& TheOverride() {
  static Override o;
  return o;
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly, so it must already be 1..12; ParseRoundTrip tests the
// month before it calls this.
int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps it from shifting later months.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts on 1 March: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years inside 400-year eras of 146097
// days. Day 0 becomes 719468, which is era 4, year 369 of it, day 306, and so 1 January 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where C++ division rounds toward zero: -1 / 86400 gives -1, not 0. Without it, times
// before 1970 would get negative hours and seconds.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly `count` ASCII digits at `pos`.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > s.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

void SetLocalNowOverride(std::function<LocalDateTime()> now) {
  auto& o = TheOverride();
  std::lock_guard lock(o.mutex);
  o.now = std::move(now);
}

LocalDateTime LocalNow() {
  std::function<LocalDateTime()> now;
  {
    auto& o = TheOverride();
    std::lock_guard lock(o.mutex);
    // Copied under the lock but called after it is released, so an override may itself call
    // LocalNow or SetLocalNowOverride without deadlocking.
    now = o.now;
  }
  if (now) return now();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const time_t seconds = ts.tv_sec;
  tm local{};
  // If the local zone cannot be worked out, the same instant is returned as UTC with offset 0.
  if (!localtime_r(&seconds, &local)) return FromUtcTicks(seconds * kTicksPerSecond + ts.tv_nsec / 100, 0);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  t.ticks = ts.tv_nsec / 100;
  t.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

std::string FormatRoundTrip(const LocalDateTime& t) {
  // The sign is printed separately, so hours and minutes come from the absolute value: -90 becomes
  // "-01:30".
  const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, static_cast<long long>(t.ticks),
                t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return buffer;
}

std::optional<LocalDateTime> ParseRoundTrip(std::string_view s) {
  LocalDateTime t;
  // The length test comes before the first separator is indexed, so short text is rejected without
  // reading past its end.
  if (!Digits(s, 0, 4, t.year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, t.month) || s[7] != '-' ||
      !Digits(s, 8, 2, t.day) || s[10] != 'T' || !Digits(s, 11, 2, t.hour) || s[13] != ':' ||
      !Digits(s, 14, 2, t.minute) || s[16] != ':' || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  std::size_t pos = 19;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    std::size_t digits = 0;
    std::int64_t ticks = 0;
    // Takes up to eight digits so that an eighth is noticed and refused instead of being cut off.
    // Fewer than seven are scaled up afterwards: ".5" becomes 5000000 ticks.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 8) {
      ticks = ticks * 10 + (s[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || digits > 7) return std::nullopt;
    for (; digits < 7; ++digits) ticks *= 10;
    t.ticks = ticks;
  }
  if (pos == s.size()) return std::nullopt;  // a saved date always says its zone
  if (s[pos] == 'Z') {
    t.utcOffsetMinutes = 0;
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    int hours = 0, minutes = 0;
    // The limit applies to the total, so 14:00 passes and 14:01 does not.
    if (!Digits(s, pos + 1, 2, hours) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !Digits(s, pos + 4, 2, minutes) || minutes > 59 || hours * 60 + minutes > 14 * 60)
      return std::nullopt;
    t.utcOffsetMinutes = (s[pos] == '-' ? -1 : 1) * (hours * 60 + minutes);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  return t;
}

// Subtracting the offset turns local time into UTC: 01:00 at +01:00 on 1 January 1970 gives 3600 -
// 3600 = 0.
std::int64_t UtcTicks(const LocalDateTime& t) {
  const std::int64_t seconds = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
                               t.second - static_cast<std::int64_t>(t.utcOffsetMinutes) * 60;
  return seconds * kTicksPerSecond + t.ticks;
}

LocalDateTime FromUtcTicks(std::int64_t ticks, int utcOffsetMinutes) {
  const std::int64_t local = ticks + static_cast<std::int64_t>(utcOffsetMinutes) * 60 * kTicksPerSecond;
  const std::int64_t seconds = FloorDiv(local, kTicksPerSecond);
  const std::int64_t days = FloorDiv(seconds, 86400);
  // Never negative because the day was rounded down: second -1 is day -1 with 86399 left, which
  // reads as 23:59:59.
  const std::int64_t inDay = seconds - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay % 3600 / 60);
  t.second = static_cast<int>(inDay % 60);
  t.ticks = local - seconds * kTicksPerSecond;
  t.utcOffsetMinutes = utcOffsetMinutes;
  return t;
}

}  // namespace wh

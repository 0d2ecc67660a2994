// The wall clock in the player's time zone, and the text form dates are saved in.
//
// Saved dates use the ISO 8601 round-trip form with seven fractional digits (100 ns ticks) and
// the zone offset: "2026-12-23T07:05:01.1234567+01:00". Parsing accepts exactly what a date
// needs to come back unchanged and rejects everything else.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

struct LocalDateTime {
  int year = 1970;           // 1..9999
  int month = 1;             // 1..12
  int day = 1;               // 1..days in month
  int hour = 0;              // 0..23
  int minute = 0;            // 0..59
  int second = 0;            // 0..59
  std::int64_t ticks = 0;    // 100 ns units within the second, 0..9'999'999
  int utcOffsetMinutes = 0;  // local time minus UTC, -14:00..+14:00

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Now, in the local time zone, unless a test has set an override.
LocalDateTime LocalNow();

// Replaces the clock that LocalNow reads (tests, the automation protocol); an empty function
// restores the real clock.
void SetLocalNowOverride(std::function<LocalDateTime()> now);

// "YYYY-MM-DDThh:mm:ss.fffffff+hh:mm".
std::string FormatRoundTrip(const LocalDateTime& t);
// The inverse of FormatRoundTrip. The fraction may have 1 to 7 digits or be left out, and "Z"
// stands for +00:00; any other deviation (missing fields, out-of-range values such as 30
// February, trailing text) gives nullopt.
std::optional<LocalDateTime> ParseRoundTrip(std::string_view text);

// The instant, as 100 ns ticks since 1970-01-01T00:00:00Z; comparable across offsets.
std::int64_t UtcTicks(const LocalDateTime& t);
// The wall-clock fields of an instant seen from a zone `utcOffsetMinutes` ahead of UTC.
LocalDateTime FromUtcTicks(std::int64_t ticks, int utcOffsetMinutes);

}  // namespace wh

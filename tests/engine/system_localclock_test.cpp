/*
 * Checks a local date and time with its UTC offset against its two other forms, the round-trip
 * text and a count of 100 ns ticks since 1970 in UTC, and then the clock that produces such
 * values. Tables of values drive the format, parse and tick tests in both directions. The clock
 * tests change state shared by the whole process, the LocalNow override and the TZ variable, and
 * put it back before they end. The last test needs the override cleared, since it compares
 * LocalNow with the system clock.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/system/LocalClock.h"

namespace {

using wh::LocalDateTime;

// The date and time are those of the local zone. ticks is the part of the second in units of 100
// ns, 0 to 9999999, and offset is in minutes, positive east of UTC.
LocalDateTime Make(int y, int mo, int d, int h, int mi, int s, std::int64_t ticks, int offset) {
  LocalDateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  t.ticks = ticks;
  t.utcOffsetMinutes = offset;
  return t;
}

struct Pair {
  LocalDateTime value;
  const char* text;
};
// Fields are padded to full width: year 1 is 0001 and 500 ticks are .0000500. An offset of -210 is
// 3 * 60 + 30 minutes with the sign in front, so -03:30.
const Pair kPairs[] = {
    {Make(2026, 12, 23, 7, 5, 1, 1234567, 60), "2026-12-23T07:05:01.1234567+01:00"},
    {Make(1970, 1, 1, 0, 0, 0, 0, 0), "1970-01-01T00:00:00.0000000+00:00"},
    {Make(2024, 2, 29, 23, 59, 59, 9999999, -210), "2024-02-29T23:59:59.9999999-03:30"},
    {Make(1, 1, 1, 0, 0, 0, 1, 840), "0001-01-01T00:00:00.0000001+14:00"},
    {Make(9999, 12, 31, 23, 59, 59, 500, -720), "9999-12-31T23:59:59.0000500-12:00"},
    {Make(2000, 6, 15, 12, 30, 0, 10, 345), "2000-06-15T12:30:00.0000010+05:45"},
};

TEST(LocalClock, FormatsAndParsesTheRoundTripForm) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(wh::FormatRoundTrip(p.value), p.text);
    const auto parsed = wh::ParseRoundTrip(p.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, p.value);
  }
}

TEST(LocalClock, ParsesTheLooserFormsOfTheSameInstant) {
  struct Case {
    const char* text;
    LocalDateTime value;
  };
  // A short fraction is filled up on the right: .5 is 5000000 ticks and .012 is 120000. In -00:30
  // the sign has to be kept apart from the hour, because an hour of minus zero would lose it.
  const Case cases[] = {
      {"2026-01-02T03:04:05Z", Make(2026, 1, 2, 3, 4, 5, 0, 0)},
      {"2026-01-02T03:04:05.5Z", Make(2026, 1, 2, 3, 4, 5, 5000000, 0)},
      {"2026-01-02T03:04:05.012+02:00", Make(2026, 1, 2, 3, 4, 5, 120000, 120)},
      {"2026-01-02T03:04:05-00:30", Make(2026, 1, 2, 3, 4, 5, 0, -30)},
      {"2000-02-29T00:00:00.0000000+00:00", Make(2000, 2, 29, 0, 0, 0, 0, 0)},  // 400-year leap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = wh::ParseRoundTrip(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.value);
  }
}

TEST(LocalClock, RejectsMalformedText) {
  // Offsets end at 14:00, which kPairs accepts as 840, so +14:01 is the first one refused. A blank
  // or newline at either end also fails: the text has to match as a whole.
  const char* bad[] = {
      "",
      "2026-12-23",
      "2026-12-23T07:05:01.1234567",         // no zone
      "2026-12-23T07:05:01.+01:00",          // dot without digits
      "2026-12-23T07:05:01.12345678+01:00",  // finer than a tick
      "2026-13-01T00:00:00.0000000+00:00",
      "2026-00-01T00:00:00.0000000+00:00",
      "2026-02-29T00:00:00.0000000+00:00",  // not a leap year
      "1900-02-29T00:00:00.0000000+00:00",  // nor is 1900
      "2026-04-31T00:00:00.0000000+00:00",
      "2026-01-00T00:00:00.0000000+00:00",
      "0000-01-01T00:00:00.0000000+00:00",
      "2026-01-01T24:00:00.0000000+00:00",
      "2026-01-01T00:60:00.0000000+00:00",
      "2026-01-01T00:00:60.0000000+00:00",
      "2026-01-01T00:00:00.0000000+14:01",
      "2026-01-01T00:00:00.0000000+01:60",
      "2026-01-01T00:00:00.0000000+0100",
      "2026-01-01T00:00:00.0000000+1:00",
      "2026-01-01T00:00:00.0000000 +01:00",
      "2026-01-01T00:00:00.0000000+01:00 ",
      " 2026-01-01T00:00:00.0000000+01:00",
      "2026-01-01t00:00:00.0000000+01:00",
      "2026-01-01 00:00:00.0000000+01:00",
      "2026-1-01T00:00:00.0000000+01:00",
      "+2026-01-01T00:00:00.0000000+01:00",
      "2026-01-01T00:00:00,0000000+01:00",
      "2026-01-01T00:00:00.00000a0+01:00",
      "2026-01-01T00:00:00.0000000Zjunk",
      "2026-01-01T00:00:00.0000000+01:00\n",
      "２026-01-01T00:00:00.0000000+01:00",
  };
  for (const char* text : bad) EXPECT_EQ(wh::ParseRoundTrip(text), std::nullopt) << "\"" << text << "\"";
}

TEST(LocalClock, UtcTicksNameTheInstantWhateverTheZone) {
  struct Case {
    LocalDateTime a, b;
  };
  // Each pair is one instant seen from two zones, some across a day, month or year boundary.
  const Case same[] = {
      {Make(2026, 12, 23, 7, 5, 1, 1234567, 60), Make(2026, 12, 23, 6, 5, 1, 1234567, 0)},
      {Make(2027, 1, 1, 0, 30, 0, 0, 60), Make(2026, 12, 31, 23, 30, 0, 0, 0)},
      {Make(2024, 3, 1, 2, 0, 0, 0, 300), Make(2024, 2, 29, 21, 0, 0, 0, 0)},
      {Make(1969, 12, 31, 20, 0, 0, 0, -240), Make(1970, 1, 1, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : same) {
    SCOPED_TRACE(wh::FormatRoundTrip(c.a));
    // The offset is taken off the local time: 07:05 at +60 and 06:05 at 0 give the same count.
    EXPECT_EQ(wh::UtcTicks(c.a), wh::UtcTicks(c.b));
    EXPECT_EQ(wh::FromUtcTicks(wh::UtcTicks(c.a), c.b.utcOffsetMinutes), c.b);
    EXPECT_EQ(wh::FromUtcTicks(wh::UtcTicks(c.b), c.a.utcOffsetMinutes), c.a);
  }
  EXPECT_EQ(wh::UtcTicks(Make(1970, 1, 2, 0, 0, 0, 0, 0)), 86400LL * 10'000'000);
  // Counts before 1970 are negative, and the last tick of 1969 is -1. Going back has to round
  // down: plain integer division would make -1 / 10000000 zero and leave a fraction of -1.
  EXPECT_EQ(wh::UtcTicks(Make(1969, 12, 31, 23, 59, 59, 9999999, 0)), -1);
  EXPECT_EQ(wh::FromUtcTicks(-1, 0), Make(1969, 12, 31, 23, 59, 59, 9999999, 0));
  // 2001-09-09T01:46:40Z is Unix time 1e9.
  EXPECT_EQ(wh::UtcTicks(Make(2001, 9, 9, 1, 46, 40, 0, 0)), 1'000'000'000LL * 10'000'000);
}

TEST(LocalClock, TheOverrideStandsInForTheClock) {
  const LocalDateTime fixed = Make(2030, 5, 6, 7, 8, 9, 42, -300);
  wh::SetLocalNowOverride([&] { return fixed; });
  EXPECT_EQ(wh::LocalNow(), fixed);
  // A clock that moves: each read a day later than the one before.
  std::int64_t ticks = wh::UtcTicks(fixed);
  // The fixed time is 12:08:09 UTC on the 6th. One day more, seen at +60, is 13:08:09 on the 7th,
  // and the next read gives the 8th, so each LocalNow must call the function exactly once.
  wh::SetLocalNowOverride([&] { return wh::FromUtcTicks(ticks += 86400LL * 10'000'000, 60); });
  EXPECT_EQ(wh::LocalNow().day, 7);
  EXPECT_EQ(wh::LocalNow().day, 8);
  // Both functions refer to variables of this test, so the override must be gone before they are.
  wh::SetLocalNowOverride(nullptr);
  EXPECT_NE(wh::LocalNow().year, 2030);
}

TEST(LocalClock, NowIsTheRealTimeInTheLocalZone) {
  const char* old = getenv("TZ");
  // The text is copied because setenv below may invalidate the pointer; old then serves only to
  // tell whether TZ was set.
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    int offset;
  };
  // POSIX zone strings need no time zone database: "X-05:30" is 5 h 30 min ahead of UTC.
  for (const Case& c : {Case{"UTC0", 0}, Case{"WHT-05:30", 330}, Case{"WHT+03", -180}, Case{"WHT-14", 840}}) {
    SCOPED_TRACE(c.tz);
    setenv("TZ", c.tz, 1);
    // Makes the C library take up the new TZ value.
    tzset();
    const LocalDateTime now = wh::LocalNow();
    EXPECT_EQ(now.utcOffsetMinutes, c.offset);
    // Nanoseconds divided by 100 are ticks. The two clocks are read one after the other, hence the
    // two seconds of leeway below.
    const std::int64_t real = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count() /
                              100;
    EXPECT_LT(std::llabs(wh::UtcTicks(now) - real), 2LL * 10'000'000);
    EXPECT_GE(now.ticks, 0);
    EXPECT_LT(now.ticks, 10'000'000);
    EXPECT_EQ(wh::ParseRoundTrip(wh::FormatRoundTrip(now)), now);
  }
  // An unset TZ and an empty one mean different things, so the variable is removed if it was not
  // there. The loop uses only EXPECT checks, which do not leave the test early, so this is reached
  // after a failed check too.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace

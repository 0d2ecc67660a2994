// The random source must deal the same numbers for a seed with any compiler and standard
// library: recorded replays and every seeded test lean on it. The engine's stream is the one the
// C++ standard fixes; the ranges are drawn by our own code, checked here for bounds and bias.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

using wh::Random;

TEST(RandomStream, TheEngineIsTheStandardsMersenneTwister) {
  // The standard names this value: the 10,000th output of a default-seeded mt19937_64.
  Random r(5489);
  std::uint64_t v = 0;
  for (int i = 0; i < 10000; ++i) v = r.Below(0);
  EXPECT_EQ(v, 9981545732273789042ull);
}

TEST(RandomStream, ASeedDealsTheSameNumbersAsWhenReplaysWereRecorded) {
  // Frozen on purpose: a change to how ranges are drawn alters every recorded run, and must come
  // with a new rules version for replays rather than slip in unnoticed.
  Random r(1);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{13, 13, 45, 2, 35, 91, 47, 7}));
  EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.569847167f);
  EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.635231197f);
}

TEST(RandomRanges, ExtremeAndReversedBoundsStayInside) {
  struct Case {
    int lo, hi;
    std::int64_t min, max;  // what may come out, both included
  };
  const Case cases[] = {
      {INT_MIN, INT_MAX, INT_MIN, std::int64_t{INT_MAX} - 1},
      {INT_MAX, INT_MIN, std::int64_t{INT_MIN} + 1, INT_MAX},  // reversed: (hi, lo]
      {-1, 0, -1, -1},
      {5, 4, 5, 5},
      {10, -10, -9, 10},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
      const std::int64_t v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.min) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.max) << c.lo << ".." << c.hi;
    }
  }
}

TEST(RandomRanges, EveryValueOfASmallRangeComesUpAlike) {
  Random r(11);
  int seen[7] = {};
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) ++seen[r.Range(0, 7)];
  for (int n : seen) EXPECT_NEAR(n, kDraws / 7, kDraws / 7 / 20) << "more than 5 % off an even share";
}

TEST(RandomRanges, AHugeSpanIsNotBentByTheModulo) {
  // For a span of two thirds of 2^64, a plain modulo would put the lower half of the span twice
  // as often as the upper one (2/3 of draws instead of 1/2).
  constexpr std::uint64_t kSpan = 0xAAAAAAAAAAAAAAABull;
  Random r(5);
  int low = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const std::uint64_t v = r.Below(kSpan);
    ASSERT_LT(v, kSpan);
    low += v < kSpan / 2;
  }
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 0.5, 0.02);
}

TEST(RandomRanges, RealsCoverTheirIntervalEvenly) {
  Random r(9);
  int quarters[4] = {};
  for (int i = 0; i < 40000; ++i) {
    const float f = r.Range(2.0f, 6.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 6.0f);
    ++quarters[std::min(3, static_cast<int>(f - 2.0f))];
  }
  for (int n : quarters) EXPECT_NEAR(n, 10000, 500);
}

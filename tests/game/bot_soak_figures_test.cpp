// How the soak judges a run, on rows made up to show each rule: the log lines it counts as
// errors (and the lines of play it must not), the two levels whose frame times it compares,
// and the memory growth it measures from the end of the tenth level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/SoakFigures.h"

namespace {

SoakLevel Row(int level, int letters, int items, double frameMs, double residentMb = 100.0) {
  SoakLevel r;
  r.level = level;
  r.letters = letters;
  r.items = items;
  r.frameMs = frameMs;
  r.residentMb = residentMb;
  return r;
}

TEST(SoakFigures, ErrorLinesAreFaultsNotPlay) {
  struct Case {
    const char* line;
    bool error;
  };
  const Case cases[] = {
      {"Level records not loaded: levels.json:3:4: expected a number", true},
      {"Cannot create the data folder /x: permission denied", true},
      {"Screenshot failed: no renderer", true},
      {"Saved progress cannot be kept in /x; this run keeps it in memory", true},
      {"ERROR in the mixer", true},
      {"Daily rewards not loaded: dailyrewards.json:1:1: not valid JSON", true},
      // Lines of play and of start-up.
      {"Not enough Gold coin", false},
      {"Rewarded Ad not ready, reloading...", false},
      {"Time has run out!", false},
      {"Music Check1", false},
      {"Ads are off: sdkKey (missing), bannerUnit (missing)", false},
      {"FontLocator: regular /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SoakFigures::IsErrorLine(c.line), c.error) << c.line;
}

TEST(SoakFigures, FrameTimeComparesTheLastLevelWithTheFirstOfItsSize) {
  struct Case {
    const char* name;
    std::vector<SoakLevel> rows;
    int first, last;  // levels; -1 for no pair
  };
  const std::vector<Case> cases = {
      {"last level has an earlier twin",
       {Row(0, 3, 2, 0.1), Row(1, 4, 4, 0.2), Row(2, 3, 2, 0.11), Row(3, 4, 4, 0.21)},
       1,
       3},
      // The first of the size, not the nearest one before.
      {"three of a size", {Row(0, 3, 2, 0.1), Row(1, 3, 2, 0.12), Row(2, 3, 2, 0.13)}, 0, 2},
      {"a last size that came once falls back to the latest twin",
       {Row(0, 3, 2, 0.1), Row(1, 3, 2, 0.11), Row(2, 7, 28, 1.2)},
       0,
       1},
      // Same letters and items differ: another size.
      {"sizes are letters and items together", {Row(0, 3, 2, 0.1), Row(1, 2, 3, 0.1)}, -1, -1},
      {"an unmeasured level takes no part",
       {Row(0, 3, 2, 0.0), Row(1, 3, 2, 0.12), Row(2, 3, 2, 0.13)},
       1,
       2},
      {"a level whose size was never read takes no part", {Row(0, -1, -1, 0.1), Row(1, -1, -1, 0.1)}, -1, -1},
      {"no rows", {}, -1, -1},
  };
  for (const Case& c : cases) {
    const SoakFigures::Pair p = SoakFigures::SameSizePair(c.rows);
    if (c.first < 0) {
      EXPECT_EQ(p.first, nullptr) << c.name;
      EXPECT_EQ(p.last, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(p.first, nullptr) << c.name;
    ASSERT_NE(p.last, nullptr) << c.name;
    EXPECT_EQ(p.first->level, c.first) << c.name;
    EXPECT_EQ(p.last->level, c.last) << c.name;
  }
}

TEST(SoakFigures, MemoryGrowthRunsFromTheTenthLevelToTheEnd) {
  std::vector<SoakLevel> rows;
  // The first levels warm up (caches, the first scene of each kind): not counted.
  for (int i = 0; i < 10; ++i) rows.push_back(Row(i, 3, 2, 0.1, 50.0 + 5.0 * i));
  EXPECT_FALSE(SoakFigures::MemoryGrowth(rows, 10).has_value()) << "ten levels leave nothing to judge";
  rows.push_back(Row(10, 3, 2, 0.1, 96.0));
  rows.push_back(Row(11, 3, 2, 0.1, 99.0));
  ASSERT_TRUE(SoakFigures::MemoryGrowth(rows, 10).has_value());
  // 95 MB after the tenth level (level 9), 99 MB at the end.
  EXPECT_NEAR(*SoakFigures::MemoryGrowth(rows, 10), 4.0 / 95.0, 1e-9);
  rows.push_back(Row(12, 3, 2, 0.1, 90.0));
  EXPECT_LT(*SoakFigures::MemoryGrowth(rows, 10), 0.0) << "memory given back is negative growth";
}

}  // namespace

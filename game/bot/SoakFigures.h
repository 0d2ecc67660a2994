// How the soak judges a run, kept apart from the run so that it can be checked on rows made up
// for the purpose: which log lines are errors, which two levels the frame time compares, and
// how much the resident memory grew.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/LevelBot.h"

// One level of the soak, as measured.
struct SoakLevel {
  int level = 0;
  LevelOutcome outcome;
  int letters = -1, items = -1;  // the level's size as it started; -1 when never read
  int powerUps = 0;
  std::int64_t frames = 0;
  double frameMs = 0.0;  // 0 when never measured
  double residentMb = 0.0;
};

class SoakFigures {
 public:
  // A log line that reports a fault rather than a step of play ("Not enough Gold coin" and the
  // ad network's "not ready" are play).
  static bool IsErrorLine(std::string line);

  struct Pair {
    const SoakLevel* first = nullptr;
    const SoakLevel* last = nullptr;
  };
  // The last level's frame time against the first level of the same size: the last measured
  // level that has an earlier twin, so a size that comes once does not leave the figure empty.
  // Both null when no two measured levels share a size.
  static Pair SameSizePair(const std::vector<SoakLevel>& rows);

  // Growth of resident memory from the end of the first `baseLevels` levels to the end of the
  // run, as a fraction (0.05 = 5 %); nullopt when the run is not longer than that.
  static std::optional<double> MemoryGrowth(const std::vector<SoakLevel>& rows, int baseLevels);
};

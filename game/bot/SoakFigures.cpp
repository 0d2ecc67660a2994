/*
 * Judges rows the soak has already measured; the functions share no state, and the two that yield
 * figures return nulls or nullopt when there is nothing to compare.
 */
#include "game/bot/SoakFigures.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

bool SoakFigures::IsErrorLine(std::string line) {
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"error", "fail", "cannot", "can't", "not loaded", "exception", "invalid", "assert",
                           "unknown", "corrupt", "not saved"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

SoakFigures::Pair SoakFigures::SameSizePair(const std::vector<SoakLevel>& rows) {
  std::map<std::pair<int, int>, const SoakLevel*> firstOfSize;
  Pair pair;
  for (const SoakLevel& r : rows) {
    if (r.frameMs <= 0.0 || r.letters < 0) continue;
    // emplace keeps the earliest row of a size, and a later repeat overwrites the pair: sizes A,
    // B, A, B give rows 1 and 3. The pointers go into `rows`, which must outlive them.
    const auto [it, fresh] = firstOfSize.emplace(std::make_pair(r.letters, r.items), &r);
    if (!fresh) pair = {it->second, &r};
  }
  return pair;
}

std::optional<double> SoakFigures::MemoryGrowth(const std::vector<SoakLevel>& rows, int baseLevels) {
  // A base of 10 needs 11 rows.
  if (baseLevels < 1 || static_cast<int>(rows.size()) <= baseLevels) return std::nullopt;
  const double base = rows[static_cast<std::size_t>(baseLevels) - 1].residentMb;
  if (base <= 0.0) return std::nullopt;
  return (rows.back().residentMb - base) / base;
}

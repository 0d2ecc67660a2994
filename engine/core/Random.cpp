#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace wh {

std::uint64_t Random::Below(std::uint64_t span) {
  if (span == 0) return engine_();
  // Draws that fall in the last, partial copy of [0, span) are thrown away, so that the modulo
  // favours no value. At most half of all draws can be thrown away, so this ends quickly.
  const std::uint64_t limit = -span % span;  // 2^64 mod span
  for (;;) {
    const std::uint64_t r = engine_();
    if (r >= limit) return r % span;
  }
}

int Random::Range(int lo, int hi) {
  if (lo == hi) return lo;
  // Reversed bounds: the excluded bound is still the second one.
  const std::int64_t first = hi < lo ? static_cast<std::int64_t>(hi) + 1 : lo;
  const std::int64_t last = hi < lo ? lo : static_cast<std::int64_t>(hi) - 1;
  const auto span = static_cast<std::uint64_t>(last - first) + 1;
  return static_cast<int>(first + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // 24 random bits over [0, 2^24] inclusive, so both bounds can come out.
  constexpr std::uint64_t kSteps = std::uint64_t{1} << 24;
  const double t = static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return std::fmin(std::fmax(v, a), b);
}

}  // namespace wh

#include "engine/core/Random.h"

#include <cmath>

namespace wh {

int Random::Range(int lo, int hi) {
  if (lo == hi) return lo;
  if (hi < lo) {
    // Reversed bounds: the excluded bound is still the second one.
    std::uniform_int_distribution<std::int64_t> d(static_cast<std::int64_t>(hi) + 1, lo);
    return static_cast<int>(d(engine_));
  }
  std::uniform_int_distribution<std::int64_t> d(lo, static_cast<std::int64_t>(hi) - 1);
  return static_cast<int>(d(engine_));
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // 24 random bits over [0, 2^24] inclusive, so both bounds can come out.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  const double t = static_cast<double>(d(engine_)) / static_cast<double>(1u << 24);
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return std::fmin(std::fmax(v, a), b);
}

}  // namespace wh

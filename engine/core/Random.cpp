#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace wh {

namespace {
__extension__ using Wide = unsigned __int128;  // GCC and Clang both have it on 64-bit targets
}  // namespace

std::uint64_t Random::Below(std::uint64_t span) {
  if (span == 0) return engine_();
  // The high word of draw * span is a number in [0, span); the low word tells when the draw fell
  // in a short bucket, and such draws are thrown away so that no value is favoured. The
  // division that finds the short buckets is needed only on the rare draw that could be one.
  Wide m = static_cast<Wide>(engine_()) * span;
  auto low = static_cast<std::uint64_t>(m);
  if (low < span) {
    const std::uint64_t threshold = -span % span;  // 2^64 mod span
    while (low < threshold) {
      m = static_cast<Wide>(engine_()) * span;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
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

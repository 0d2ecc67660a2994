// The one seedable random source, with the range conventions the game's rules rely on:
//  - Range(int lo, int hi): whole numbers from lo (included) to hi (excluded); hi <= lo yields lo
//    when equal, and a reversed range (hi < lo) draws from (hi, lo] so nothing fails.
//  - Range(float a, float b): reals between a and b, both included, in either order.
//
// The engine is std::mt19937_64, whose output the C++ standard fixes bit for bit; the ranges are
// drawn here rather than by std::uniform_*_distribution, whose algorithms each standard library
// chooses for itself. So a seed deals the same game with any compiler, which recorded replays
// depend on.
#pragma once
#include <cstdint>
#include <random>

namespace wh {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  int Range(int lo, int hi);
  float Range(float a, float b);
  float Value() { return Range(0.0f, 1.0f); }  // [0, 1]

  // A whole number in [0, span) with every value equally likely; span 0 means the full 2^64.
  std::uint64_t Below(std::uint64_t span);

 private:
  std::mt19937_64 engine_;
};

}  // namespace wh

// The one seedable random source, with the range conventions the game's rules rely on:
//  - Range(int lo, int hi): whole numbers from lo (included) to hi (excluded); hi <= lo yields lo
//    when equal, and a reversed range (hi < lo) draws from (hi, lo] so nothing fails.
//  - Range(float a, float b): reals between a and b, both included, in either order.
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

 private:
  std::mt19937_64 engine_;
};

}  // namespace wh

// A fingerprint of a run's state for comparing a replay with its recording: values are fed in a
// fixed order and folded with FNV-1a. Reals are rounded to a grid first, so that a run which
// differs only by float noise from the same code compares equal, while any real divergence (a
// piece elsewhere, a count off by one) does not.
#pragma once
#include <cstdint>
#include <string_view>

namespace wh {

class KeyValueStore;
class World;

class StateHash {
 public:
  void Add(std::int64_t value);
  void Add(std::string_view text);
  // `value` rounded to the nearest multiple of `grid` (values too large to count in grid steps are
  // rounded to 30 bits of their mantissa); NaN and infinities each hash as themselves.
  void AddRounded(double value, double grid);
  std::uint64_t value() const { return h_; }

  // The engine's part: the scene, the frame, and every saved value.
  void AddEngineState(World& world);
  void AddSavedValues(const KeyValueStore& store);

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace wh

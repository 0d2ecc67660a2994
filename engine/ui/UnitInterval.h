// A number that stays within 0..1: every assignment clamps it (NaN reads as 0), so a fill or an
// alpha written by a tween or by game arithmetic never leaves its range. Reads as a float.
#pragma once
#include <algorithm>
#include <cmath>

namespace wh {

class UnitInterval {
 public:
  UnitInterval(float v = 0.0f) { *this = v; }  // NOLINT(google-explicit-constructor): reads as a float
  UnitInterval& operator=(float v) {
    value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return *this;
  }
  operator float() const { return value_; }  // NOLINT(google-explicit-constructor)
  float value() const { return value_; }

 private:
  float value_ = 0.0f;
};

}  // namespace wh

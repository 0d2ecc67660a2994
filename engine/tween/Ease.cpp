/*
 * Turns a normalised time into an eased fraction. Evaluate clamps the time, settles the two ends
 * itself and picks a formula; the "in" and "in-out" elastic and bounce curves are built by
 * mirroring and halving the two "out" helpers, so a change to a helper shows in each curve built
 * on it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wh {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// k equals d squared, so the first arc reaches 1 at t = 1/d. Each later arc is shifted to its own
// middle and raised so that it meets its neighbours at 1: the second spans 0.5/d either side,
// giving 0.25 + 0.75.
float OutBounce(float t) {
  // Four parabolic arcs of shrinking height.
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// The decaying sine of the elastic curves, eased "out" (settling on 1).
float OutElastic(float t, float overshoot, float period) {
  if (period <= 0.0f) period = 0.3f;
  float amplitude = overshoot;
  // The phase makes the sine term equal -1 at t = 0, so the curve starts at 0 for either
  // amplitude.
  float phase;
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    phase = period / 4.0f;
  } else {
    phase = period / kTwoPi * std::asin(1.0f / amplitude);
  }
  return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * kTwoPi / period) + 1.0f;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The elastic formula is still about 0.001 off at t = 1, so the exact end values come from here.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * std::pow(1.0f - t, 4.0f);
    case Ease::OutElastic:
      return OutElastic(t, overshoot, period);
    case Ease::InElastic:
      return 1.0f - OutElastic(1.0f - t, overshoot, period);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, overshoot, period))
                      : 0.5f * OutElastic(2.0f * t - 1.0f, overshoot, period) + 0.5f;
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

}  // namespace wh

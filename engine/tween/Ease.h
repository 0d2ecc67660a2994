// Easing curves: pure functions of normalised time t in [0, 1] returning the eased fraction.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.
//
//   Linear         evenly
//   OutQuad        the default curve: fast start, gentle stop
//   OutElastic     overshoots the target and settles with a few decaying wobbles
//   InElastic      the mirror image: wobbles before it leaves
//   InOutElastic   both, around the middle
//   OutBounce      lands and bounces, like a dropped ball
//   InOutBounce    bounce in the first half, bounce out in the second
//   InOutQuart     slow start, fast middle, slow stop
//
// Elastic curves take an overshoot (the amplitude of the first swing; values below 1 mean 1)
// and a period (the length of one wobble, as a fraction of the whole tween).
#pragma once

namespace wh {

enum class Ease { Linear, OutQuad, InOutQuart, InElastic, OutElastic, InOutElastic, OutBounce, InOutBounce };

constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0.3f);

}  // namespace wh

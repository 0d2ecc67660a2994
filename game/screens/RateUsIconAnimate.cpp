/*
 * One AnimateIcon routine plays a single pass and starts its successor, which replays the same
 * list.
 */
#include "game/screens/RateUsIconAnimate.h"

void RateUsIconAnimate::Describe(wh::TypeBuilder<RateUsIconAnimate>& t) {
  DescribeFrames(t);
  t.Step(kAnimateIcon);
}

wh::Routine RateUsIconAnimate::AnimateIcon() {
  if (icons.empty()) co_return;
  co_await Run(0, static_cast<int>(icons.size()), kFrameDelay);
  StartCoroutine(kAnimateIcon);
}

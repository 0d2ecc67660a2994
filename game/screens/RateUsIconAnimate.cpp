#include "game/screens/RateUsIconAnimate.h"

void RateUsIconAnimate::Describe(wh::TypeBuilder<RateUsIconAnimate>& t) {
  DescribeFrames(t);
}

wh::Routine RateUsIconAnimate::AnimateIcon() {
  if (icons.empty()) co_return;
  co_await Run(0, static_cast<int>(icons.size()), kFrameDelay);
  StartCoroutine(AnimateIcon());
}

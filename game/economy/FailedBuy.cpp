/*
 * Adds nothing of its own to the description DescribeNotice gives.
 */
#include "game/economy/FailedBuy.h"

void FailedBuy::Describe(wh::TypeBuilder<FailedBuy>& t) {
  DescribeNotice(t);
}

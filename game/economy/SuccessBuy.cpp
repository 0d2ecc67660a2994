/*
 * Registers the notice's panel members and its timed hide step.
 */
#include "game/economy/SuccessBuy.h"

void SuccessBuy::Describe(wh::TypeBuilder<SuccessBuy>& t) {
  DescribeNotice(t);
}

// Which piece a spin lands on, chosen before the wheel turns:
//   1. each piece's cumulative weight is its chance plus all earlier chances; W is the total;
//   2. r = u * W with u uniform in [0, 1); the first piece whose cumulative weight is at least r
//      lands (piece 0 when none is);
//   3. a piece with chance 0 that lands this way while some piece has a non-zero chance gives
//      way to a piece drawn uniformly from those with a non-zero chance.
// Step 3 is what keeps a zero-chance piece at the start of the wheel from winning r = 0.
#pragma once
#include <vector>

#include "engine/core/Random.h"

namespace wh {

// The landing index for these chances (in wheel order); 0 for an empty list.
int PickPiece(const std::vector<float>& chances, Random& random);

}  // namespace wh

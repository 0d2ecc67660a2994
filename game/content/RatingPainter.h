// Frames of the rate-us icon's loop: a grey star fills with gold from the bottom up, then a glint
// sweeps across the full star. The last frame is the full star without the glint, so the loop
// starts again from an empty star.
#pragma once
#include <vector>

#include "engine/render/Image.h"

class RatingPainter {
 public:
  static constexpr int kFillFrames = 14, kGlintFrames = 10;
  static std::vector<wh::Image> Frames(int size);
};

// Frames of the leaves transition: a band of leaves that sweeps across a portrait frame.
// The band travels from the lower left to the upper right; in the covering half its front edge
// advances until the whole frame is leaves, in the uncovering half its back edge follows until
// the frame is clear again.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

class LeavesPainter {
 public:
  // `frames` images of w x h; frames [0, frames / 2) cover, the rest uncover. An odd count
  // puts the extra frame in the uncovering half, as the transition splits them that way.
  static std::vector<wh::Image> Frames(int frames, int w, int h, std::uint32_t seed);
};

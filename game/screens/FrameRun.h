// The frame runs of the leaves screens and the rate-us icon: a list of sprites shown one after
// another in one image, a fixed wait of game time before each, no wait after the last.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

namespace wh {
class UiImage;
}

using FrameList = std::vector<std::shared_ptr<const wh::Sprite>>;

struct FrameRun {
  // The leaves frames split in two: the first half covers the screen, the rest uncovers it
  // (an odd count gives the uncovering half the extra frame).
  static int Half(const FrameList& icons) { return static_cast<int>(icons.size()) / 2; }
  // Shows icons[first, end) in `image`, waiting `delay` s of game time before each frame. The
  // image may go with its scene mid-run: the run then ends.
  // Painted frames as sprites named `name` followed by their number.
  // The images' pixels move into the sprites.
  static FrameList FromImages(std::vector<wh::Image> images, const std::string& name);
  static wh::Routine Show(wh::Ref<wh::UiImage> image, FrameList icons, int first, int end, float delay);
};

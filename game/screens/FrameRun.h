// The frame runs of the leaves screens and the rate-us icon: a list of sprites shown one after
// another in one image, a fixed wait of game time before each, no wait after the last.
#pragma once
#include <functional>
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
  // Painted frames as sprites named `name` followed by their number.
  // The images' pixels move into the sprites.
  static FrameList FromImages(std::vector<wh::Image> images, const std::string& name);
  // The same for `count` frames of w x h that `paint` makes, handed out without their pixels:
  // the first frame drawn has `paint` run once and the frames not drawn yet take its pixels. For
  // frames few sessions show, so that no start pays for them.
  static FrameList PaintedWhenDrawn(int count, int w, int h, const std::string& name,
                                    std::function<std::vector<wh::Image>()> paint);
  // Shows icons[first, end) in `image`, waiting `delay` s of game time before each frame. The
  // image may go with its scene mid-run: the run then ends.
  static wh::Routine Show(wh::Ref<wh::UiImage> image, FrameList icons, int first, int end, float delay);
};

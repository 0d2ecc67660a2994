// An image plus the borders that stay unscaled when it is drawn as a 9-slice.
#pragma once
#include "engine/render/Image.h"
#include "game/content/SliceInsets.h"

struct SlicedImage {
  wh::Image image;
  SliceInsets border;
};

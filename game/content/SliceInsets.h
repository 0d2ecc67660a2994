// The borders of a 9-slice image that stay unscaled when it is drawn stretched, in pixels.
#pragma once

struct SliceInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The game's own icon for the desktop (menus, docks, the window list): a rounded tile with a
// small heap of letter blocks in the tray, the top one carrying a W. Painted at any size with
// the same signed-distance canvas as the in-game art, so every hicolor size is drawn, not scaled.
#pragma once
#include <string>

#include "engine/render/Image.h"

class AppIconPainter {
 public:
  // A square icon of `size` pixels (sizes below 8 are drawn at 8).
  static wh::Image Paint(int size);
  // The same picture as a scalable SVG document (the hicolor theme's "scalable" size), from the
  // same shapes and colours.
  static std::string Svg();
};

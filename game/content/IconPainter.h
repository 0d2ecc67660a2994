// Draws the icons of SpriteFactory::Icon. The power-up icons are full-colour "stickers" with a
// dark outline; the control symbols (pause, play, close, gear) are white with a soft shadow so
// they read on any button colour.
#pragma once
#include "engine/render/Image.h"
#include "game/content/IconKind.h"

namespace wh {
class SdfCanvas;
}

class IconPainter {
 public:
  static wh::Image Paint(IconKind kind, int size);

 private:
  static void Pencil(wh::SdfCanvas& cv, float s);
  static void Eraser(wh::SdfCanvas& cv, float s);
  static void Clock(wh::SdfCanvas& cv, float s);
  static void Shuffle(wh::SdfCanvas& cv, float s);
  static void Coin(wh::SdfCanvas& cv, float s);
  static void Heart(wh::SdfCanvas& cv, float s);
  static void Symbol(wh::SdfCanvas& cv, float s, IconKind kind);
  static void Help(wh::SdfCanvas& cv, float s);
  static void Lock(wh::SdfCanvas& cv, float s);
};

// Draws the icons of SpriteFactory::Icon. The power-up icons are full-colour "stickers" with a
// dark outline; the control symbols (pause, play, close, gear) are white with a soft shadow so
// they read on any button colour.
#pragma once
#include "engine/render/Image.h"
#include "engine/render/SpriteFactory.h"

namespace wh {

class SdfCanvas;

class IconPainter {
 public:
  static Image Paint(IconKind kind, int size);

 private:
  static void Pencil(SdfCanvas& cv, float s);
  static void Eraser(SdfCanvas& cv, float s);
  static void Clock(SdfCanvas& cv, float s);
  static void Shuffle(SdfCanvas& cv, float s);
  static void Coin(SdfCanvas& cv, float s);
  static void Heart(SdfCanvas& cv, float s);
  static void Symbol(SdfCanvas& cv, float s, IconKind kind);
  static void Help(SdfCanvas& cv, float s);
  static void Lock(SdfCanvas& cv, float s);
};

}  // namespace wh

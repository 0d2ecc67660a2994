// The wheel's face, painted in code: one coloured piece per wheel piece, clockwise from the
// top, with a rim and thin spokes between the pieces so that a stop is easy to read.
#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

// A square picture of `size` pixels (1 to 2048) for `pieces` pieces (at least 1).
wh::Image PaintWheelFace(int size, int pieces);
std::shared_ptr<const wh::Sprite> WheelFaceSprite(int size, int pieces);

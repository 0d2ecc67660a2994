// The wheel's face, painted in code: one coloured piece per wheel piece, clockwise from the
// top, with a rim and thin spokes between the pieces so that a stop is easy to read.
#pragma once
#include <future>
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

class MediaCache;

// A square picture of `size` pixels (1 to 2048) for `pieces` pieces (at least 1).
wh::Image PaintWheelFace(int size, int pieces);
// The face as a sprite, painted once per size and piece count for the process: every scene's
// wheel shares it. Waits for the painting StartPaintingWheelFace began for the same face.
std::shared_ptr<const wh::Sprite> WheelFaceSprite(int size, int pieces);
// Begins painting that face on a thread of its own (or reading it back from `cache`, which the
// task keeps a copy of), so that a start-up can do its other work meanwhile.
void StartPaintingWheelFace(int size, int pieces, const MediaCache* cache = nullptr);

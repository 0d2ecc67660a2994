// Builds the combo bar (its track, the draining fill and the "Combo xN" text) under the canvas.
#pragma once
#include "engine/core/World.h"

namespace kit {
struct Sprites;
}

class ComboBarController;

ComboBarController* BuildComboBar(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);

// Builds the combo bar (its track, the draining fill and the "Combo xN" text) under the canvas.
#pragma once
#include "engine/core/World.h"

class ComboBarController;

ComboBarController* BuildComboBar(wh::World& w, wh::GameObject* canvas);

// Builds the win pop-up under the canvas.
#pragma once
#include "engine/core/World.h"
#include "game/screens/LevelCompletedController.h"

namespace kit {
struct Sprites;
}

LevelCompletedController* BuildLevelCompletedScreen(wh::World& w, wh::GameObject* canvas,
                                                    const kit::Sprites& art);

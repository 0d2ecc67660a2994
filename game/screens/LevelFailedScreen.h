// Builds the lose pop-up under the canvas, with its watch-ad countdown and its ring clock.
#pragma once
#include "engine/core/World.h"
#include "game/screens/LevelFailedController.h"

namespace kit {
struct Sprites;
}

LevelFailedController* BuildLevelFailedScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);

// Builds the one-page how-to-play panel under the canvas, put away until a screen opens it.
#pragma once
#include "engine/core/World.h"
#include "game/screens/HowtoPlayController.h"

namespace kit {
struct Sprites;
}

HowtoPlayController* BuildHowtoPlayScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);

// Builds the pause screen under the canvas, put away until the match flow shows it, with its
// one-page how-to-play panel. The scene sets its leaves and settings screen.
#pragma once
#include "engine/core/World.h"
#include "game/screens/PauseScreenController.h"

namespace kit {
struct Sprites;
}

class Timer;

PauseScreenController* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        Timer& timer);

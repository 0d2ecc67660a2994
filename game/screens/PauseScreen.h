// Builds the pause screen under the canvas; its toggles call the match flow's.
#pragma once
#include "engine/core/World.h"
#include "game/screens/PauseScreenController.h"

namespace kit {
struct Sprites;
}

class MenuManager;
class Timer;

PauseScreenController* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        MenuManager& flow, Timer& timer);

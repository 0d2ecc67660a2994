// Builds the pause screen under the canvas; its toggles call the match flow's.
#pragma once
#include "engine/core/World.h"
#include "game/screens/PauseScreenController.h"

class MenuManager;
class Timer;

PauseScreenController* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, MenuManager& flow,
                                        Timer& timer);

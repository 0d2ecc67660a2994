// Builds the win pop-up under the canvas.
#pragma once
#include "engine/core/World.h"
#include "game/screens/LevelCompletedController.h"

LevelCompletedController* BuildLevelCompletedScreen(wh::World& w, wh::GameObject* canvas);

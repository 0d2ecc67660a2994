// Builds the lose pop-up under the canvas, with its watch-ad countdown and its ring clock.
#pragma once
#include "engine/core/World.h"
#include "game/screens/LevelFailedController.h"

LevelFailedController* BuildLevelFailedScreen(wh::World& w, wh::GameObject* canvas);

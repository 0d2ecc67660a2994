// Builds the milestone levels' new-items screen under the canvas.
#pragma once
#include "engine/core/World.h"
#include "game/screens/UnlockedNewItemsController.h"

namespace kit {
struct Sprites;
}

UnlockedNewItemsController* BuildUnlockedNewItemsScreen(wh::World& w, wh::GameObject* canvas,
                                                        const kit::Sprites& art);

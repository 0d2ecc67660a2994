// Builds the pop-up that refuses a paid continue for lack of coins.
#pragma once
#include "engine/core/World.h"
#include "game/screens/NotEnoughCoinsController.h"

namespace kit {
struct Sprites;
}

NotEnoughCoinsController* BuildNotEnoughCoinsScreen(wh::World& w, wh::GameObject* canvas,
                                                    const kit::Sprites& art);

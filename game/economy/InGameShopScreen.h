// Builds the power-up shop under the canvas: the six packs with their prices, the shop's star
// total, the two watch-ad offers, a close control, the coin chip that opens the coin panel, and
// the two notices the purchases show.
#pragma once
#include "engine/core/World.h"
#include "game/content/GameSprites.h"
#include "game/economy/InGameShopSceenController.h"

InGameShopSceenController* BuildInGameShopScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);


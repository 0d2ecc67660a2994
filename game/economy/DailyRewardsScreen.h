// Builds the daily reward calendar under a canvas: the screen (DailyRewardsInterface), its
// sliding panel with the scrolling grid of day tiles, the countdown, the claim and close buttons,
// the reward panel and the debug panel; and the rules object (DailyRewards), which survives scene
// loads, with its days read from data/dailyrewards.json when it has none yet.
//
// The debug panel is built hidden; WORDHEAP_CALENDAR_DEBUG=1 in the environment turns it on.
#pragma once
#include "engine/core/World.h"
#include "game/content/GameSprites.h"
#include "game/economy/DailyRewardsInterface.h"

DailyRewardsInterface* BuildDailyRewardsScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);


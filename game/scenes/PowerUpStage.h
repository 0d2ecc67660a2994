// The power-ups' pieces of the match stage: the eraser's drop points inside the tray and the
// shuffle's gust of wind across it.
#pragma once
#include "engine/core/World.h"

// An object whose 7 children are the places the eraser's copies fly to, spread over the tray.
wh::GameObject* BuildEraserDropPoints(wh::World& w);
// The wind, inactive until a shuffle shows it: streams of pale puffs blowing across the tray
// from the right edge of the screen to the left.
wh::GameObject* BuildWindEffect(wh::World& w);

// The match's 3D stage and effect templates: camera and light, the tray the heap lies in, the
// tile bar's slots, the word's letter slots, the merge burst and the star riser.
#pragma once
#include "engine/core/World.h"

void BuildStage(wh::World& w);
// The tile bar: an object whose 7 children are the slots, left to right on screen.
wh::GameObject* BuildTileBar(wh::World& w);
// The word row: an object whose children are the letter slots, left to right on screen.
wh::GameObject* BuildWordRow(wh::World& w);
wh::GameObject* MakeBurstTemplate(wh::World& w);
wh::GameObject* MakeStarPointTemplate(wh::World& w);

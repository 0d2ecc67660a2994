// Builds the match's paged how-to-play screen under the canvas (hidden, first page up).
#pragma once
#include "engine/core/World.h"

namespace kit {
struct Sprites;
}

wh::GameObject* BuildHowToPlayPagesScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);

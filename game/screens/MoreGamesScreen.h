// Builds the More Games panel under the canvas, put away until a menu button shows it.
#pragma once
#include <string>

#include "engine/core/World.h"

namespace kit {
struct Sprites;
}
class MoreGamesManager;

MoreGamesManager* BuildMoreGamesScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                       const std::string& link);

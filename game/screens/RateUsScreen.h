// Builds the Rate Us panel under the canvas, put away until a menu button shows it. Its icon
// object is named "RateUsIcon", for the icon's frame loop.
#pragma once
#include <string>

#include "engine/core/World.h"

namespace kit {
struct Sprites;
}
class RateUsScreenController;

RateUsScreenController* BuildRateUsScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                          const std::string& link);

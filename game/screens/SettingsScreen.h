// Builds the settings screen under the canvas, with its own how-to-play panel over it, both put
// away until shown. Any scene can hold one: the match opens it from the pause screen, the menu
// from its settings button.
#pragma once
#include "engine/core/World.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SettingsLinks.h"

namespace kit {
struct Sprites;
}

SettingsController* BuildSettingsScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        const SettingsLinks& links = SettingsLinks::Shipped());

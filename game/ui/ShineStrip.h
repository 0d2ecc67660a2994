// A shine over a panel: a clip the panel's size (a scroll view with nothing to scroll, so it
// only clips), a light band inside it that ShineMovement sweeps from the panel's left
// edge past its right one, and the two marks it runs between.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "game/content/GameSprites.h"

class ShineMovement;

ShineMovement* BuildShineStrip(wh::World& w, wh::GameObject* panel, const kit::Sprites& art,
                               glm::vec2 panelSize);

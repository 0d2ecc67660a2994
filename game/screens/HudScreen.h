// Builds the match HUD under the canvas: the top bar with the totals, level and clock, the
// bottom bar with the four power-up buttons and their stock badges.
#pragma once
#include "engine/core/World.h"

namespace kit {
struct Sprites;
}

namespace wh {
class Button;
class Text;
}  // namespace wh
class GamePlayController;
class GameManager;

struct HudParts {
  GamePlayController* controller = nullptr;
  wh::GameObject* starIcon = nullptr;  // where paid stars fly to
  wh::Text* timeText = nullptr;
  wh::Button* pause = nullptr;
  wh::Button* help = nullptr;
  wh::Button* pencil = nullptr;
  wh::Button* eraser = nullptr;
  wh::Button* clock = nullptr;
  wh::Button* shuffle = nullptr;
};

HudParts BuildHud(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art);
// The four power-up buttons call the match controller's power-ups. The match controller is made
// after the HUD, so the scene binds them once both exist.
void BindPowerUps(const HudParts& hud, GameManager& gm);

// Builds the main menu's elements under the canvas: the title, the top bar with the saved coins
// and stars, the Play button (at "Canvas/Play"), the bottom bar, the two button columns and the
// leaves screen, all where the entrance starts them. The columns hold the More Games and Rate Us
// buttons and two empty places, "Canvas/Left/WheelButton" and "Canvas/Right/DailyRewardsButton",
// for the prize wheel's and the daily rewards' buttons.
#pragma once
#include "engine/core/World.h"

namespace kit {
struct Sprites;
}
class MainMenuAnimations;

MainMenuAnimations* BuildMainMenuScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        wh::GameObject* moreGames, wh::GameObject* rateUs);

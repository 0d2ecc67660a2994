// Builds the prize wheel under the canvas: the wheel panel (coins, the wheel with its pointer,
// the spin button and Back) and, in front of it, the reward screen. Both rest hidden; a control
// bound by BindOpener (game/screens/UiUtil.h) shows the wheel.
#pragma once
#include "engine/core/World.h"
#include "game/content/GameSprites.h"
#include "game/economy/FortuneSpinWheelController.h"
#include "game/economy/WheelData.h"

FortuneSpinWheelController* BuildFortuneSpinWheelScreen(wh::World& w, wh::GameObject* canvas,
                                                        const kit::Sprites& art,
                                                        const WheelData& wheel = ShippedWheel());


// What a wheel piece pays, by its place on the wheel: places 0, 4, 7 restores, 1, 3, 6 hints,
// 2, 5, 8 timers, 9 air blows; places from 10 pay nothing.
#pragma once
#include <optional>

class prefmanager;

// The reward kind of a place (0 hints, 1 restores, 2 timers, 3 air blows); none from 10 on.
std::optional<int> WheelRewardKind(int index);

// Adds `amount` to the saved stock of the piece's place and stores the kind under
// "spinindexpref"; a place of 10 or more credits nothing and keeps the stored kind.
void PayWheelPiece(prefmanager& prefs, int index, int amount);

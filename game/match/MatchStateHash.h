// The fingerprint a replay is checked by: the engine's part (scene, frame, saved values) and the
// match: the level, what is left to clear, the stocks of power-ups and stars, the countdown, the
// bar, and every live copy's kind and place (rounded to a millimetre, see StateHash).
#pragma once
#include <cstdint>

namespace wh {
class World;
}

std::uint64_t HashGameState(wh::World& world);

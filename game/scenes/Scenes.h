// The game's scenes, registered with the world before the first one is built.
#pragma once

namespace wh {
class World;
}

// Registers every scene of the game (index and name) with `world`.
void RegisterGameScenes(wh::World& world);

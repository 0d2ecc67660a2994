// The game's scenes, registered with the world before the first one is built.
#pragma once
#include <functional>
#include <memory>

namespace wh {
class World;
}
struct GameContent;

// Registers every scene of the game (index and name) with `world`; the scenes build from
// `content`, which they keep.
void RegisterGameScenes(wh::World& world, std::shared_ptr<const GameContent> content);
// The same, as the registration a host starts with.
std::function<void(wh::World&)> GameScenes(std::shared_ptr<const GameContent> content);

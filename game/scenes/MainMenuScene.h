#pragma once
namespace wh {
class World;
}
struct GameContent;

// Scene 0: the main menu, its More Games and Rate Us panels, and Play into the match.
void BuildMainMenuScene(wh::World& world, const GameContent& content);

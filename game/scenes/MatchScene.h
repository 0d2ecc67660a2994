#pragma once
namespace wh {
class World;
}
struct GameContent;

// Scene 1: one level of the game. Creation order matters: the progress store and the HUD are
// registered before the match flow and the match controller, and the match controller (which
// makes the level number current) before the level countdown reads it.
void BuildMatchScene(wh::World& world, const GameContent& content);

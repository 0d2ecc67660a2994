#pragma once
namespace wh {
class World;
}
struct GameContent;

// Scene 0: the start screen, a title over a small heap and a Play button into the match.
void BuildStartScene(wh::World& world, const GameContent& content);

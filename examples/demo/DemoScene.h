// The platform demo: what the engine does without the game. 150 mixed shapes dropped into a
// tray, the hovered one outlined, a tap sends a shape flying to a bar slot, and a panel with a
// button slides in with an elastic ease.
#pragma once
namespace wh {
class World;
}

// The index the game binary gives the demo when `--demo` asks for it.
inline constexpr int kDemoSceneIndex = 9;

void BuildDemoScene(wh::World& world);

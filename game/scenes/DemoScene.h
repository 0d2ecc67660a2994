#pragma once
namespace wh {
class World;
}

inline constexpr int kDemoSceneIndex = 9;

// The platform demo: 150 mixed shapes dropped into a tray, the hovered one outlined, a tap
// sends a shape flying to a bar slot, and a panel with a button slides in with an elastic ease.
void BuildDemoScene(wh::World& world);

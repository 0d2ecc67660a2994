// The one way the game changes scenes. Every button and routine that leaves a scene asks here,
// so a transition that covers the screen before the load and uncovers it after can be added in
// one place. A load also puts the time scale back to 1, whoever slowed it.
#pragma once

namespace wh {
class World;
}

class SceneFlow {
 public:
  static constexpr int kMenuScene = 0;
  static constexpr int kMatchScene = 1;
  // The wait between a routine's "back to the menu" and the load, so a button's click and the
  // bars' slide read before the screen changes.
  static constexpr float kMenuLoadDelay = 0.1f;

  static void Load(wh::World& world, int sceneIndex);
  // The scene that is running, built again (a restart, the next level).
  static void Reload(wh::World& world);
  // The scene after the running one in the build order (the menu's play button).
  static void LoadNext(wh::World& world);
  static void ResetTimeScale(wh::World& world);

 private:
  // The leaves around a load (game/screens/SceneCover): the load itself is not delayed, the
  // cover shows over it and opens on the new scene. A world without a cover loads bare.
  static void Cover(wh::World& world);
  static void Uncover(wh::World& world);
};

/*
 * Wraps each load in the same steps: cover, time scale back to 1, load, uncover. The order
 * matters, since the cover's Uncover does nothing unless its image is already up.
 */
#include "game/screens/SceneFlow.h"

#include "engine/core/World.h"
#include "game/screens/SceneCover.h"

void SceneFlow::Load(wh::World& world, int sceneIndex) {
  Cover(world);
  ResetTimeScale(world);
  world.LoadScene(sceneIndex);
  Uncover(world);
}

void SceneFlow::Reload(wh::World& world) {
  Cover(world);
  ResetTimeScale(world);
  world.LoadScene(world.activeSceneName());
  Uncover(world);
}

void SceneFlow::LoadNext(wh::World& world) {
  // From the menu, scene 0, this loads scene 1, the match.
  Load(world, world.activeSceneIndex() + 1);
}

void SceneFlow::ResetTimeScale(wh::World& world) {
  world.time.timeScale = 1.0f;
}

void SceneFlow::Cover(wh::World&) {
  if (SceneCover* cover = SceneCover::instance) cover->Cover();
}

void SceneFlow::Uncover(wh::World&) {
  if (SceneCover* cover = SceneCover::instance) cover->Uncover();
}

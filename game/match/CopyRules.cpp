/*
 * Makes tray copies at a random place and turn, all drawn from the world's own generator, either
 * from a template or from a bar entry.
 */
#include "game/match/CopyRules.h"

#include "engine/core/World.h"
#include "game/match/CopyPhysics.h"

namespace copyrules {

namespace {
glm::quat RandomTurn(wh::Random& rnd) {
  // The order of draws matters: swapping them, or drawing the turn before the place, changes the
  // heap that a given generator state yields.
  const int a = rnd.Range(0, 180), b = rnd.Range(0, 180), c = rnd.Range(0, 180);
  return wh::QuatFromEuler({static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
}
}  // namespace

wh::GameObject* SpawnIntoTray(wh::World& world, const wh::GameObject& templ) {
  wh::Random& rnd = world.random;
  const float x = rnd.Range(-1.5f, 1.0f);
  const float y = rnd.Range(1.0f, 2.0f);
  const float z = rnd.Range(-5.0f, -8.0f);
  const glm::quat turn = RandomTurn(rnd);
  return world.Instantiate(&templ, {x, y, z}, turn);
}

wh::GameObject* ScatterIntoTray(wh::World& world, const wh::GameObject& entry) {
  wh::Random& rnd = world.random;
  // Whole-number places: the returned heap lands on a coarser grid than the first one.
  const int x = rnd.Range(-1, 1);
  const int y = rnd.Range(-1, 2);
  const int z = rnd.Range(-6, -8);
  const glm::quat turn = RandomTurn(rnd);
  wh::GameObject* copy =
      world.Instantiate(&entry, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, turn);
  copy->SetActive(true);
  // The scale follows the new copy's tag, 0.5 for a letter and 0.7 for anything else, replacing
  // the size taken over from the bar entry.
  copy->transform().SetLocalScale(TrayScale(*copy));
  SetCopyKinematic(*copy, false);
  return copy;
}

}  // namespace copyrules

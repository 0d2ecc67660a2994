// The physics system's count of changes: whatever may change what a ray finds raises it, and a
// world at rest (or a frame that only repeats what Bullet already has) leaves it alone, so that
// a caller can keep a ray's answer while the count stands still.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace wh {
namespace {

struct Scene {
  Scene() {
    physics = world.AddSystem(std::make_unique<PhysicsSystem>());
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    floor->GetComponent<BoxCollider>()->Refresh();
    block = world.CreateObject("Block");
    block->transform().SetPosition({0, 0.25f, 0});
    block->transform().SetLocalScale(0.5f);
    block->AddComponent<Rigidbody>();
    block->AddComponent<BoxCollider>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }
  // Steps until a whole second passes without a change (at most 20 s); false if it never does.
  bool Settle() {
    std::uint64_t last = physics->changes();
    for (int f = 0, still = 0; f < 1000; ++f) {
      Frames(1);
      still = physics->changes() == last ? still + 1 : 0;
      last = physics->changes();
      if (still >= 50) return true;
    }
    return false;
  }
  World world;
  PhysicsSystem* physics = nullptr;
  GameObject* block = nullptr;
};

TEST(PhysicsChanges, AWorldAtRestChangesNothing) {
  Scene s;
  ASSERT_TRUE(s.Settle());
  const std::uint64_t before = s.physics->changes();
  s.Frames(200);
  EXPECT_EQ(s.physics->changes(), before);
  // Writing back the placement an object already has is no change either.
  s.block->transform().SetPosition(s.block->transform().position());
  s.block->transform().SetLocalScale(s.block->transform().localScale());
  s.Frames(5);
  EXPECT_EQ(s.physics->changes(), before);
}

TEST(PhysicsChanges, EveryChangeARayCouldSeeCounts) {
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes = {
      {"moved by game code", [](Scene& s) { s.block->transform().SetPosition({2, 3, 0}); }},
      {"turned by game code", [](Scene& s) { s.block->transform().SetEulerAngles({0, 30, 0}); }},
      {"rescaled", [](Scene& s) { s.block->transform().SetLocalScale(0.7f); }},
      {"made kinematic", [](Scene& s) { s.block->GetComponent<Rigidbody>()->isKinematic = true; }},
      {"pushed (it moves in the next step)",
       [](Scene& s) { s.block->GetComponent<Rigidbody>()->AddImpulse({0, 3, 0}); }},
      {"its collider switched off", [](Scene& s) { s.block->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"its object deactivated", [](Scene& s) { s.block->SetActive(false); }},
      {"a new body", [](Scene& s) { s.world.CreateObject("Another")->AddComponent<BoxCollider>(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Scene s;
    ASSERT_TRUE(s.Settle());
    const std::uint64_t before = s.physics->changes();
    change(s);
    s.Frames(1);
    EXPECT_GT(s.physics->changes(), before);
  }
}

}  // namespace
}  // namespace wh

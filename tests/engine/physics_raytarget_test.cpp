// Colliders that rays pass through: an invisible wall keeps bodies in but never catches a ray, so
// whatever lies behind it is what a ray (a finger's tap) finds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace wh {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// A thin slab at height 2 over a block resting on the floor at the origin.
struct SlabOverBlock {
  World world;
  PhysicsSystem* physics = world.AddSystem(std::make_unique<PhysicsSystem>());
  GameObject* slab = nullptr;
  GameObject* block = nullptr;

  explicit SlabOverBlock(bool slabIsRayTarget) {
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    floor->GetComponent<BoxCollider>()->Refresh();
    slab = world.CreateObject("Slab");
    slab->transform().SetPosition({0, 2, 0});
    auto* c = slab->AddComponent<BoxCollider>();
    c->size = {4, 0.2f, 4};
    c->raycastTarget = slabIsRayTarget;
    c->Refresh();
    block = world.CreateObject("Block");
    block->transform().SetPosition({0, 0.5f, 0});
    block->AddComponent<BoxCollider>();
  }
  GameObject* RayFromAbove() const {
    auto hit = physics->Raycast({0, 10, 0}, kDown);
    return hit ? hit->object : nullptr;
  }
};

TEST(PhysicsRayTarget, ARayPassesThroughANonTargetToWhatLiesBehind) {
  EXPECT_EQ(SlabOverBlock(true).RayFromAbove()->name, "Slab");
  SlabOverBlock through(false);
  ASSERT_NE(through.RayFromAbove(), nullptr);
  EXPECT_EQ(through.RayFromAbove()->name, "Block");
  // With the block gone the ray goes on to the floor, still not stopping at the slab.
  through.block->SetActive(false);
  auto hit = through.physics->Raycast({0, 10, 0}, kDown);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name, "Floor");
}

TEST(PhysicsRayTarget, ANonTargetStillStopsFallingBodies) {
  SlabOverBlock s(false);
  GameObject* ball = s.world.CreateObject("Falling");
  ball->transform().SetPosition({0, 4, 0});
  ball->transform().SetLocalScale(0.5f);
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<BoxCollider>();
  for (int i = 0; i < 150; ++i) s.world.Tick(0.02f);
  // Rests on the slab's top (2.1) with its half size 0.25, not on the block below.
  EXPECT_NEAR(ball->transform().position().y, 2.35f, 0.05f);
}

TEST(PhysicsRayTarget, ACopyOfANonTargetIsNoTargetEither) {
  SlabOverBlock s(true);
  s.slab->GetComponent<BoxCollider>()->raycastTarget = false;
  s.slab->GetComponent<BoxCollider>()->Refresh();
  ASSERT_EQ(s.RayFromAbove()->name, "Block");
  GameObject* copy = s.world.Instantiate(s.slab, {0, 3, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(copy->GetComponent<BoxCollider>()->raycastTarget);
  EXPECT_EQ(s.RayFromAbove()->name, "Block");
}

TEST(PhysicsRayTarget, TheWorldSkipsBodiesMadeAsNoTarget) {
  PhysicsWorld w;
  BodyDesc wall;
  wall.shape = ColliderShape::Box({1, 1, 1});
  wall.kind = BodyKind::Static;
  wall.position = {0, 0, 5};
  wall.rayTarget = false;
  wall.userData = 1;
  BodyDesc target = wall;
  target.position = {0, 0, 10};
  target.rayTarget = true;
  target.userData = 2;
  w.CreateBody(wall);
  w.CreateBody(target);
  auto hit = w.RayCast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->userData, 2u);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
}

}  // namespace
}  // namespace wh

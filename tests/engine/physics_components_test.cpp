// Rigidbody and colliders on scene objects: bodies follow the component lifecycle, the fixed
// step moves objects, and game code that moves, rescales or switches objects reaches Bullet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace wh {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

class PhysicsComponents : public ::testing::Test {
 protected:
  PhysicsComponents() {
    physics = world.AddSystem(std::make_unique<PhysicsSystem>());
    floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    floor->GetComponent<BoxCollider>()->Refresh();  // size set after the body was made
    floorBodies = physics->bodyCount();
  }

  // An inactive template like the game's: a unit block at 0.5 scale, collider off.
  GameObject* BlockTemplate() {
    GameObject* t = world.CreateObject("Block", world.TemplateHolder());
    t->transform().SetLocalScale(0.5f);
    t->AddComponent<Rigidbody>();
    t->AddComponent<BoxCollider>()->SetEnabled(false);
    return t;
  }

  GameObject* Block(glm::vec3 pos, bool kinematic = false, float scale = 0.5f) {
    GameObject* o = world.CreateObject("Block");
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    o->AddComponent<Rigidbody>()->isKinematic = kinematic;
    o->AddComponent<BoxCollider>();
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }

  World world;
  PhysicsSystem* physics = nullptr;
  GameObject* floor = nullptr;
  int floorBodies = 0;
};

TEST_F(PhysicsComponents, EachCopyGetsItsOwnBodyWhenItsColliderIsEnabled) {
  GameObject* tmpl = BlockTemplate();
  GameObject* a = world.Instantiate(tmpl, {0, 2, 0}, kIdentity);
  GameObject* b = world.Instantiate(tmpl, {1, 2, 0}, kIdentity);
  EXPECT_EQ(physics->bodyCount(), floorBodies) << "collider off: no body yet";
  Frames(10);
  EXPECT_EQ(a->transform().position(), glm::vec3(0, 2, 0)) << "without its collider a copy is not simulated";

  a->GetComponent<BoxCollider>()->SetEnabled(true);
  b->GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_EQ(physics->bodyCount(), floorBodies + 2);
  EXPECT_NE(a->GetComponent<BoxCollider>()->body(), b->GetComponent<BoxCollider>()->body());
  EXPECT_FALSE(tmpl->GetComponent<BoxCollider>()->hasBody());

  Frames(100);
  EXPECT_NEAR(a->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(b->transform().position().x, 1.0f, 0.01f);
  EXPECT_EQ(tmpl->transform().position(), glm::vec3(0.0f));

  // A copy of a copy made while its original has a body: a new body at the new place.
  GameObject* c = world.Instantiate(a, {3, 1, 0}, kIdentity);
  ASSERT_EQ(physics->bodyCount(), floorBodies + 3);
  EXPECT_NE(c->GetComponent<BoxCollider>()->body(), a->GetComponent<BoxCollider>()->body());
  Frames(60);
  EXPECT_NEAR(c->transform().position().x, 3.0f, 0.01f);
  EXPECT_NEAR(c->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(a->transform().position().x, 0.0f, 0.01f);
}

TEST_F(PhysicsComponents, BodiesGoAndComeBackWithTheLifecycle) {
  GameObject* o = Block({0, 0.25f, 0});
  const int withBlock = physics->bodyCount();
  ASSERT_EQ(withBlock, floorBodies + 1);

  o->SetActive(false);
  EXPECT_EQ(physics->bodyCount(), floorBodies);
  o->transform().SetPosition({2, 3, 0});
  o->SetActive(true);  // back, where the object now is
  EXPECT_EQ(physics->bodyCount(), withBlock);
  EXPECT_EQ(physics->RaycastObject({2, 10, 0}, kDown).get(), o);

  world.Destroy(o);
  EXPECT_EQ(physics->bodyCount(), withBlock) << "destroy waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(physics->bodyCount(), floorBodies);
  EXPECT_EQ(physics->RaycastObject({2, 10, 0}, kDown).get(), floor) << "only the floor is left, below";
  EXPECT_NEAR(physics->Raycast({2, 10, 0}, kDown)->distance, 10.0f, 1e-3f);

  // A scene load ends every object of the old scene, and their bodies with them.
  Block({0, 1, 0});
  world.RegisterScene({1, "empty", [](World&) {}});
  world.LoadSceneNow(1);
  EXPECT_EQ(physics->bodyCount(), 0);
  EXPECT_FALSE(physics->Raycast({0, 10, 0}, kDown));
}

TEST_F(PhysicsComponents, ARemovedRigidbodyLeavesAStaticCollider) {
  GameObject* o = Block({0, 3, 0});
  Frames(5);
  const float y = o->transform().position().y;
  ASSERT_LT(y, 3.0f);
  world.Destroy(o->GetComponent<Rigidbody>());
  Frames(1);  // the removal itself happens at the frame's end
  const float still = o->transform().position().y;
  Frames(20);
  EXPECT_EQ(o->transform().position().y, still);
  EXPECT_EQ(physics->RaycastObject({0, 10, 0}, kDown).get(), o) << "it still collides";

  o->AddComponent<Rigidbody>();  // and with a new one it is dynamic again
  Frames(100);
  EXPECT_NEAR(o->transform().position().y, 0.25f, 0.01f);
}

TEST_F(PhysicsComponents, TappedCopyGoesKinematicAndUntouchableThenReturns) {
  GameObject* o = Block({0, 0.25f, 0});
  GameObject* under = Block({2, 0.25f, 0});
  Frames(30);
  auto* rb = o->GetComponent<Rigidbody>();
  auto* col = o->GetComponent<BoxCollider>();
  // What a tap does: kinematic, collider off.
  rb->isKinematic = true;
  col->SetEnabled(false);
  EXPECT_EQ(physics->RaycastObject({0, 10, 0}, kDown).get(), floor) << "the ray passes through it";
  // On its way to the tile bar it passes through another block without touching it.
  for (int i = 0; i <= 20; ++i) {
    o->transform().SetPosition({0.1f * i, 0.25f, 0});
    Frames(1);
  }
  EXPECT_NEAR(under->transform().position().x, 2.0f, 1e-3f);
  EXPECT_EQ(o->transform().position(), glm::vec3(2.0f, 0.25f, 0)) << "physics leaves it alone";

  // Returned to the heap: dynamic, collider on, dropped from above.
  o->transform().SetPosition({-2, 2, 0});
  rb->isKinematic = false;
  col->SetEnabled(true);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  Frames(100);
  EXPECT_NEAR(o->transform().position().x, -2.0f, 0.01f);
  EXPECT_NEAR(o->transform().position().y, 0.25f, 0.01f);
}

TEST_F(PhysicsComponents, ImpulsesMoveDynamicBodiesOnly) {
  GameObject* d = Block({0, 0.25f, 0});
  GameObject* k = Block({2, 0.25f, 0}, true);
  Frames(30);
  d->GetComponent<Rigidbody>()->AddImpulse({0, 6, 0});
  k->GetComponent<Rigidbody>()->AddImpulse({0, 6, 0});
  Frames(10);
  EXPECT_GT(d->transform().position().y, 1.0f);
  EXPECT_EQ(k->transform().position(), glm::vec3(2, 0.25f, 0));

  // Made kinematic by its field, the same frame as an impulse: the impulse is ignored.
  Frames(100);
  auto* rb = d->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->AddImpulse({0, 3, 0});
  Frames(10);
  EXPECT_NEAR(d->transform().position().y, 0.25f, 0.01f);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsComponents, GameCodeMovesReachTheBodies) {
  // A kinematic object moved by game code shoves the block in its way...
  GameObject* block = Block({0, 0.25f, 0});
  GameObject* pusher = Block({-1, 0.3f, 0}, true);
  Frames(10);
  for (int i = 1; i <= 75; ++i) {
    pusher->transform().SetPosition({-1.0f + 0.02f * i, 0.3f, 0});
    Frames(1);
  }
  EXPECT_GT(block->transform().position().x, 0.45f);
  Frames(50);  // let it slide to a stop

  // ...and a dynamic object put back somewhere by game code (the escape check) is teleported.
  block->transform().SetPosition({0, 3, -1});
  Frames(1);
  EXPECT_NEAR(block->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(block->transform().position().z, -1.0f, 0.01f);
  EXPECT_GT(block->transform().position().y, 2.9f);
  Frames(100);
  EXPECT_NEAR(block->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(block->transform().position().z, -1.0f, 0.01f);
}

// A settled heap is left alone until game code sets something, and then it is seen at once.
TEST_F(PhysicsComponents, MovesOfSleepingAndParentedBodiesReachBullet) {
  GameObject* block = Block({0, 0.25f, 0});
  // A static ledge under a holder, as the tray's walls are: moving the holder moves the ledge.
  GameObject* holder = world.CreateObject("Holder");
  holder->transform().SetPosition({-3, 0, 0});
  GameObject* ledge = world.CreateObject("Ledge", holder);
  ledge->transform().SetLocalPosition({0, 0.5f, 0});
  ledge->AddComponent<BoxCollider>();
  Frames(200);
  const BodyId body = block->GetComponent<BoxCollider>()->body();
  ASSERT_TRUE(physics->physics().IsSleeping(body)) << "the block has settled";
  ASSERT_EQ(physics->RaycastObject({-3, 10, 0}, kDown).get(), ledge);

  holder->transform().SetPosition({3, 0, 0});
  Frames(1);
  EXPECT_EQ(physics->RaycastObject({3, 10, 0}, kDown).get(), ledge) << "the ledge went with its holder";
  EXPECT_EQ(physics->RaycastObject({-3, 10, 0}, kDown).get(), floor);

  block->transform().SetPosition({1, 2, 0});
  Frames(1);
  EXPECT_FALSE(physics->physics().IsSleeping(body)) << "a teleport wakes the sleeping block";
  EXPECT_NEAR(block->transform().position().x, 1.0f, 0.01f);
  EXPECT_GT(block->transform().position().y, 1.9f);
  Frames(100);
  EXPECT_NEAR(block->transform().position().y, 0.25f, 0.01f) << "and it falls back down from there";

  // Put where it already is (as a reset would), it sleeps on.
  Frames(200);
  ASSERT_TRUE(physics->physics().IsSleeping(body));
  block->transform().SetLocalPosition(block->transform().localPosition());
  Frames(1);
  EXPECT_TRUE(physics->physics().IsSleeping(body));
}

TEST_F(PhysicsComponents, RescalingAnObjectResizesItsCollider) {
  GameObject* item = world.CreateObject("Item");
  item->transform().SetPosition({0, 2, 0});
  item->transform().SetLocalScale(0.7f);
  item->AddComponent<Rigidbody>()->isKinematic = true;
  item->AddComponent<SphereCollider>()->radius = 1.0f;
  item->GetComponent<SphereCollider>()->Refresh();
  ASSERT_NEAR(physics->Raycast({0, 10, 0}, kDown)->point.y, 2.7f, 1e-3f);
  item->transform().SetLocalScale(0.75f);  // the highlight
  physics->SyncTransforms();
  EXPECT_NEAR(physics->Raycast({0, 10, 0}, kDown)->point.y, 2.75f, 1e-3f);
  item->transform().SetLocalScale(0.4f);
  Frames(1);
  EXPECT_NEAR(physics->Raycast({0, 10, 0}, kDown)->point.y, 2.4f, 1e-3f);
}

TEST_F(PhysicsComponents, RayPicksTheNearerObjectAndItsHandleDiesWithIt) {
  GameObject* lower = Block({0, 0.25f, 0}, true);
  GameObject* upper = Block({0, 0.75f, 0}, true);
  Ref<GameObject> hit = physics->RaycastObject({0, 10, 0}, kDown);
  EXPECT_EQ(hit.get(), upper);
  EXPECT_EQ(physics->RaycastObject({0, 0.25f, -5}, {0, 0, 1}).get(), lower);
  auto full = physics->Raycast({0, 10, 0}, kDown);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->collider, upper->GetComponent<BoxCollider>());
  EXPECT_NEAR(full->distance, 9.0f, 1e-3f);
  world.Destroy(upper);
  Frames(1);
  EXPECT_FALSE(hit) << "the handle reads null once its object is gone";
  EXPECT_EQ(physics->RaycastObject({0, 10, 0}, kDown).get(), lower);
}

TEST_F(PhysicsComponents, MeshColliderCopiesShareOneHull) {
  std::vector<glm::vec3> verts;
  for (int i = 0; i < 300; ++i) {  // a dense ball of radius 0.5
    float z = 1.0f - 2.0f * (i + 0.5f) / 300.0f, r = std::sqrt(1.0f - z * z), a = 2.39996f * i;
    verts.push_back(0.5f * glm::vec3(r * std::cos(a), r * std::sin(a), z));
  }
  GameObject* tmpl = world.CreateObject("Gem", world.TemplateHolder());
  tmpl->AddComponent<Rigidbody>();
  tmpl->AddComponent<MeshCollider>()->SetPoints(verts);
  std::span<const glm::vec3> hull = tmpl->GetComponent<MeshCollider>()->hullPoints();
  EXPECT_LE(hull.size(), static_cast<size_t>(kMaxHullPoints));
  GameObject* a = world.Instantiate(tmpl, {0, 2, 0}, kIdentity);
  EXPECT_EQ(a->GetComponent<MeshCollider>()->hullPoints().data(), hull.data());
  Frames(150);
  EXPECT_NEAR(a->transform().position().y, 0.5f, 0.06f);
  EXPECT_NEAR(a->transform().position().x, 0.0f, 0.3f);
}

TEST(PhysicsComponentsNoSystem, AColliderWithoutAPhysicsSystemSaysSo) {
  World world;
  std::size_t logged = LogLineCount();
  GameObject* o = world.CreateObject("Lonely");
  o->AddComponent<BoxCollider>();
  EXPECT_FALSE(o->GetComponent<BoxCollider>()->hasBody());
  std::vector<std::string> lines = LogLines(logged);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("without a physics system"), std::string::npos);
  world.Tick(0.02f);
}

}  // namespace
}  // namespace wh

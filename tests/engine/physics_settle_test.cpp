// Bodies dropped into a tray come to rest on its floor, one at a time and as a heap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace wh {
namespace {

// Floor top at y = 0, inner walls at |x| = kHalfX and |z| = kHalfZ.
constexpr float kHalfX = 2.0f, kHalfZ = 2.5f, kWallHeight = 2.5f, kWall = 0.25f;

void AddTray(PhysicsWorld& w) {
  w.CreateStaticBox({kHalfX + 2 * kWall, 0.5f, kHalfZ + 2 * kWall}, {0, -0.5f, 0});
  w.CreateStaticBox({kWall, kWallHeight / 2, kHalfZ + 2 * kWall}, {kHalfX + kWall, kWallHeight / 2, 0});
  w.CreateStaticBox({kWall, kWallHeight / 2, kHalfZ + 2 * kWall}, {-kHalfX - kWall, kWallHeight / 2, 0});
  w.CreateStaticBox({kHalfX, kWallHeight / 2, kWall}, {0, kWallHeight / 2, kHalfZ + kWall});
  w.CreateStaticBox({kHalfX, kWallHeight / 2, kWall}, {0, kWallHeight / 2, -kHalfZ - kWall});
}

// h is half the height: the two rings lie at -h and +h around the origin, so a prism lying flat
// rests with its centre h above the floor. 12 sides give 24 points.
std::vector<glm::vec3> Prism(float r, float h, int sides) {  // a lettered disc or a gem, roughly
  std::vector<glm::vec3> p;
  for (int i = 0; i < sides; ++i) {
    float a = 6.2831853f * i / sides;
    p.emplace_back(r * std::cos(a), -h, r * std::sin(a));
    p.emplace_back(r * std::cos(a), h, r * std::sin(a));
  }
  return p;
}

struct ShapeCase {
  const char* name;
  ColliderShape shape;
  float restHeight;  // centre height when resting upright at scale 1
};

// Heights are those of the shape's own origin, not of its centre of mass: the compound rests at
// 0.1 because its lower box reaches 0.1 below that origin, whatever sits on top. The hull's extra
// 0.01 is the thin skin around its points.
TEST(PhysicsSettle, DynamicBodyFallsAndRestsOnTheFloor) {
  const ShapeCase cases[] = {
      {"box", ColliderShape::Box({0.3f, 0.2f, 0.3f}), 0.2f},
      {"sphere", ColliderShape::Sphere(0.25f), 0.25f},
      {"hull", ColliderShape::ConvexHull(Prism(0.3f, 0.1f, 12)), 0.1f + 0.01f},
      {"compound",
       ColliderShape::Compound({{ColliderShape::Box({0.3f, 0.1f, 0.3f}), {0, 0, 0}},
                                {ColliderShape::Box({0.1f, 0.2f, 0.1f}), {0, 0.3f, 0}}}),
       0.1f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    AddTray(w);
    BodyDesc d;
    d.shape = c.shape;
    d.position = {0.3f, 1.5f, -0.2f};
    BodyId id = w.CreateBody(d);
    // 20 steps of 0.02 s are 0.4 s of free fall, about 0.8 m down from 1.5 and 3.9 m/s, so the
    // body is still in the air at both checks.
    for (int i = 0; i < 20; ++i) w.StepFixed();
    EXPECT_LT(w.GetTransform(id)->position.y, 1.0f) << "it falls";
    EXPECT_LT(w.GetLinearVelocity(id).y, -3.0f);
    for (int i = 0; i < 200; ++i) w.StepFixed();
    Pose p = *w.GetTransform(id);
    EXPECT_NEAR(p.position.y, c.restHeight, 0.015f);
    // A straight drop stays put (a flat hull may rock a little as its contacts build up).
    EXPECT_NEAR(p.position.x, 0.3f, 0.1f);
    EXPECT_NEAR(p.position.z, -0.2f, 0.1f);
    EXPECT_LT(glm::length(w.GetLinearVelocity(id)), 0.02f);
    // Being slow is not yet being asleep: Bullet wants a body to stay slow for a while first,
    // hence three more seconds.
    for (int i = 0; i < 150; ++i) w.StepFixed();
    EXPECT_TRUE(w.IsSleeping(id)) << "a resting body falls asleep";
  }
}

TEST(PhysicsSettle, AHeapOf150MixedBodiesSettlesInsideTheTray) {
  PhysicsWorld w;
  AddTray(w);
  // The fixed seed makes a failing heap repeatable. Starting centres keep 0.4 from the inner
  // walls, so x lies within 1.6 and z within 2.1.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> ux(-kHalfX + 0.4f, kHalfX - 0.4f), uz(-kHalfZ + 0.4f, kHalfZ - 0.4f),
      uy(1.0f, 6.0f), ua(0.0f, 6.2831853f);
  const ColliderShape shapes[] = {
      ColliderShape::Box({0.5f, 0.5f, 0.2f}),             // letter block
      ColliderShape::Sphere(0.4f),                        // ball
      ColliderShape::ConvexHull(Prism(0.45f, 0.2f, 10)),  // item
      ColliderShape::Box({0.4f, 0.25f, 0.3f}),            // item
  };
  std::vector<BodyId> bodies;
  for (int i = 0; i < 150; ++i) {
    BodyDesc d;
    d.shape = shapes[i % 4];
    d.scale = i % 4 == 0 ? 0.5f : 0.7f;
    d.position = {ux(rng), uy(rng), uz(rng)};
    d.rotation = glm::quat(glm::vec3(ua(rng), ua(rng), ua(rng)));
    bodies.push_back(w.CreateBody(d));
  }

  // One body outside the walls fails this as surely as a moving one, so a heap that leaked out of
  // the tray cannot pass as settled.
  auto settled = [&] {
    for (BodyId b : bodies) {
      glm::vec3 p = w.GetTransform(b)->position;
      if (std::fabs(p.x) > kHalfX || std::fabs(p.z) > kHalfZ || p.y < 0.0f || p.y > kWallHeight) return false;
      if (glm::length(w.GetLinearVelocity(b)) > 0.05f || glm::length(w.GetAngularVelocity(b)) > 0.3f)
        return false;
    }
    return true;
  };
  constexpr float kLimit = 10.0f;
  float t = 0.0f;
  while (t < kLimit && !settled()) {
    for (int i = 0; i < 25; ++i) w.StepFixed();
    t += 0.5f;
  }
  std::printf("150 bodies settled after %.1f s of game time\n", t);
  ASSERT_TRUE(settled()) << "still moving, or out of the tray, after " << kLimit << " s";
  // Quiet for good: soon after, the whole heap sleeps and costs nothing to sync.
  auto allAsleep = [&] {
    for (BodyId b : bodies)
      if (!w.IsSleeping(b)) return false;
    return true;
  };
  float sleptAfter = 0.0f;
  while (sleptAfter < 8.0f && !allAsleep()) {
    for (int i = 0; i < 25; ++i) w.StepFixed();
    sleptAfter += 0.5f;
  }
  EXPECT_TRUE(allAsleep()) << "the heap is still awake " << sleptAfter << " s after settling";
  // MovedBodies describes the latest step, so one more is run with the whole heap asleep before
  // the list is expected empty.
  w.StepFixed();
  EXPECT_TRUE(w.MovedBodies().empty());
}

}  // namespace
}  // namespace wh

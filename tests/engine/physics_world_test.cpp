// PhysicsWorld on its own: rays, disabled colliders, kinematic bodies, scaling, stale handles,
// stepping and hull simplification.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace wh {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// The kind is left at BodyDesc's default, which is a dynamic body; Kinematic below overrides it.
BodyDesc Dynamic(ColliderShape shape, glm::vec3 pos, std::uint64_t user = 0) {
  BodyDesc d;
  d.shape = std::move(shape);
  d.position = pos;
  d.userData = user;
  return d;
}

BodyDesc Kinematic(ColliderShape shape, glm::vec3 pos) {
  BodyDesc d = Dynamic(std::move(shape), pos);
  d.kind = BodyKind::Kinematic;
  return d;
}

// The low three bits of i pick the signs of x, y and z: i = 5 (binary 101) gives (h, -h, h).
std::vector<glm::vec3> CubeCorners(float h) {
  std::vector<glm::vec3> p;
  for (int i = 0; i < 8; ++i) p.emplace_back(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
  return p;
}

// Rounds to the nearest step count, since a float division landing just under a whole number would
// lose a step if truncated; 0.5 s at 0.02 s is 25 steps. StepFixed is called directly because Step
// runs at most five steps per call.
void RunSeconds(PhysicsWorld& w, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / w.fixedStep())); ++i) w.StepFixed();
}

// Floor top at y = 0.
BodyId AddFloor(PhysicsWorld& w) {
  return w.CreateStaticBox({5.0f, 0.5f, 5.0f}, {0.0f, -0.5f, 0.0f});
}

TEST(PhysicsWorldRay, PicksTheNearerOfTwoStackedBodies) {
  PhysicsWorld w;
  BodyId floor = AddFloor(w);
  // Kinematic so the stack stays exactly where it is put.
  BodyId lower = w.CreateBody(Kinematic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {0, 0.25f, 0}));
  BodyId upper = w.CreateBody(Kinematic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {0, 0.75f, 0}));
  // Set after creation, so the later ray must report the new value and not the 0 the body was made
  // with.
  w.SetUserData(upper, 77);

  struct Case {
    glm::vec3 origin, dir;
    BodyId expect;
    float distance;
    glm::vec3 normal;
  };
  // The faces give the distances: the upper block's top is at y = 1, 4 below the origin at 5; the
  // floor's underside is at -1, 2 above -3; the lower block's near face is at z = -0.25, 4.75 from
  // -5. Directions are unit length, so distances are in world units, and the normal points back
  // towards the ray's start.
  const Case cases[] = {
      {{0, 5, 0}, kDown, upper, 4.0f, {0, 1, 0}},               // from above: the top block
      {{0, -3, 0}, {0, 1, 0}, floor, 2.0f, {0, -1, 0}},         // from below: the floor is nearer
      {{0.1f, 0.1f, -5}, {0, 0, 1}, lower, 4.75f, {0, 0, -1}},  // sideways, low: the bottom block
  };
  for (const Case& c : cases) {
    auto hit = w.RayCast(c.origin, c.dir, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, c.expect);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + c.dir * c.distance)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f);
  }
  EXPECT_EQ(w.RayCast({0, 5, 0}, kDown, 100.0f)->userData, 77u);
  // The top block is 4.0 away, so 3.9 falls just short. The two rays after it find nothing either:
  // one points at empty sky, and one has no direction at all, which is answered as a miss.
  EXPECT_FALSE(w.RayCast({0, 5, 0}, kDown, 3.9f).has_value()) << "hit beyond the ray's length";
  EXPECT_FALSE(w.RayCast({0, 5, 0}, {0, 1, 0}, 100.0f).has_value());
  EXPECT_FALSE(w.RayCast({0, 5, 0}, {0, 0, 0}, 100.0f).has_value());
}

TEST(PhysicsWorldCollider, DisabledIsNeitherHitNorTouchedNorSimulated) {
  PhysicsWorld w;
  BodyId floor = AddFloor(w);
  BodyId hidden = w.CreateBody(Dynamic(ColliderShape::Box({0.3f, 0.3f, 0.3f}), {0, 1.0f, 0}));
  ASSERT_TRUE(w.SetColliderEnabled(hidden, false));
  BodyId ball = w.CreateBody(Dynamic(ColliderShape::Sphere(0.2f), {0, 3.0f, 0}));

  auto hit = w.RayCast({0, 5, 0}, kDown, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ball);
  // Had the box still collided, the ball would have stopped on its top at 1.3 with its centre near
  // 1.5. Reaching 0.2, its own radius, shows that it went through.
  RunSeconds(w, 3.0f);
  // The ball went through the disabled box to the floor; the box hung where it was.
  EXPECT_NEAR(w.GetTransform(ball)->position.y, 0.2f, 0.02f);
  EXPECT_NEAR(w.GetTransform(hidden)->position.y, 1.0f, 1e-5f);
  // This ray is the telling one: the ball now lies below the box, whereas before the run it hung
  // above it and would have been hit first anyway.
  hit = w.RayCast({0, 5, 0}, kDown, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ball) << "the ray must pass through the disabled box";
  EXPECT_FALSE(w.ApplyImpulse(hidden, {0, 5, 0}));

  // Back on: it is seen again, falls onto the ball and floor, and stays above the floor.
  ASSERT_TRUE(w.SetColliderEnabled(hidden, true));
  // No step has run since the collider came back, so rays must see it at once.
  EXPECT_EQ(w.RayCast({0, 5, 0}, kDown, 100.0f)->body, hidden);
  RunSeconds(w, 3.0f);
  EXPECT_GT(w.GetTransform(hidden)->position.y, 0.25f);
  EXPECT_LT(w.GetTransform(hidden)->position.y, 1.0f);
  EXPECT_TRUE(w.IsAlive(floor));
}

TEST(PhysicsWorldKinematic, IgnoresImpulsesAndGravityThenFallsWithNoVelocity) {
  PhysicsWorld w;
  AddFloor(w);
  BodyId k = w.CreateBody(Kinematic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {0, 2, 0}));
  BodyId d = w.CreateBody(Dynamic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {2, 2, 0}));
  EXPECT_TRUE(w.IsKinematic(k));
  EXPECT_FALSE(w.ApplyImpulse(k, {3, 6, 0}));
  EXPECT_TRUE(w.ApplyImpulse(d, {3, 6, 0}));
  // Gravity alone would take the dynamic body below its starting height of 2, so a height above
  // 2.5 can only come from the impulse.
  RunSeconds(w, 0.2f);
  EXPECT_EQ(w.GetTransform(k)->position, glm::vec3(0, 2, 0));
  EXPECT_EQ(w.GetLinearVelocity(k), glm::vec3(0.0f));
  EXPECT_GT(w.GetTransform(d)->position.y, 2.5f) << "the same impulse must move a dynamic body";

  // Made kinematic in flight, the dynamic body stops dead; made dynamic again it starts from rest.
  ASSERT_TRUE(w.SetKinematic(d, true));
  glm::vec3 frozen = w.GetTransform(d)->position;
  RunSeconds(w, 0.5f);
  EXPECT_EQ(w.GetTransform(d)->position, frozen);
  // Switching back must not restore the old flight. After one step the speed is just gravity's
  // share, 9.81 * 0.02 = 0.196 downwards, and nothing is left of the sideways push.
  ASSERT_TRUE(w.SetKinematic(d, false));
  EXPECT_EQ(w.GetLinearVelocity(d), glm::vec3(0.0f));
  w.StepFixed();
  EXPECT_NEAR(w.GetLinearVelocity(d).y, -9.81f * 0.02f, 0.02f);
  EXPECT_NEAR(w.GetLinearVelocity(d).x, 0.0f, 1e-4f);

  ASSERT_TRUE(w.SetKinematic(k, false));
  RunSeconds(w, 3.0f);
  EXPECT_NEAR(w.GetTransform(k)->position.y, 0.25f, 0.02f);
}

TEST(PhysicsWorldKinematic, MovedFromOutsideItPushesWhatIsInTheWay) {
  PhysicsWorld w;
  AddFloor(w);
  BodyId block = w.CreateBody(Dynamic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {0, 0.25f, 0}));
  BodyId pusher = w.CreateBody(Kinematic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {-1.0f, 0.3f, 0}));
  RunSeconds(w, 3.0f);  // the block falls asleep
  // Required so that the run also proves that the pusher wakes a sleeping block.
  ASSERT_TRUE(w.IsSleeping(block));
  for (int i = 0; i < 75; ++i) {  // 1.5 m at 1 m/s
    // The pose is set before each step in 0.02 moves, small beside the 0.5 wide block, so the
    // contact is met gradually. The pusher rides at 0.3, which leaves 0.05 between it and the
    // floor.
    w.SetTransform(pusher, {-1.0f + 0.02f * (i + 1), 0.3f, 0}, glm::quat(1, 0, 0, 0));
    w.StepFixed();
  }
  EXPECT_NEAR(w.GetTransform(pusher)->position.x, 0.5f, 1e-4f);
  // The facing sides start 0.5 apart, so the block is shoved for the last 1.0 of the 1.5
  // travelled. The pusher's front ends at 0.75, which would put a squarely pushed block near x =
  // 1.0; the bound leaves room for it to turn.
  EXPECT_GT(w.GetTransform(block)->position.x, 0.45f) << "the block must be shoved ahead of the pusher";
}

TEST(PhysicsWorldScale, ColliderFollowsTheScale) {
  const std::vector<glm::vec3> cube = CubeCorners(0.5f);
  struct Case {
    const char* name;
    ColliderShape shape;
    float top;     // top face height at scale 1
    float margin;  // hulls carry a thin skin outside their points
  };
  // The compound's child is offset by 0.25, so its offset must scale with its size: at 0.4 the top
  // is 0.4 * (0.25 + 0.25) = 0.2, while scaling the box alone would leave it at 0.35.
  const Case cases[] = {
      {"box", ColliderShape::Box({0.5f, 0.5f, 0.5f}), 0.5f, 0.0f},
      {"sphere", ColliderShape::Sphere(0.5f), 0.5f, 0.0f},
      {"hull", ColliderShape::ConvexHull(cube), 0.5f, 0.01f},
      {"compound", ColliderShape::Compound({{ColliderShape::Box({0.5f, 0.25f, 0.5f}), {0, 0.25f, 0}}}), 0.5f,
       0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BodyDesc d = Kinematic(c.shape, {0, 0, 0});
    d.scale = 0.7f;
    BodyId id = w.CreateBody(d);
    // Scales are absolute and do not multiply up: after 0.7, setting 0.4 gives a top of 0.2, not
    // 0.14. The first value repeats the scale the body was made with, which must succeed too.
    for (float s : {0.7f, 0.4f, 1.5f}) {
      SCOPED_TRACE(s);
      ASSERT_TRUE(w.SetScale(id, s));
      auto hit = w.RayCast({0, 5, 0}, kDown, 10.0f);
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->point.y, c.top * s, c.margin + 2e-3f);
      // Sideways just above the scaled top: a miss proves the old, larger shape is gone.
      EXPECT_FALSE(w.RayCast({-5, c.top * s + 0.03f, 0}, {1, 0, 0}, 10.0f));
    }
    EXPECT_EQ(w.GetScale(id), 1.5f);
  }
}

TEST(PhysicsWorldScale, ShrunkBodySettlesLowerOnTheFloor) {
  PhysicsWorld w;
  AddFloor(w);
  BodyDesc d = Dynamic(ColliderShape::Box({0.5f, 0.5f, 0.5f}), {0, 0.35f, 0});
  d.scale = 0.7f;
  BodyId id = w.CreateBody(d);
  RunSeconds(w, 1.0f);
  ASSERT_NEAR(w.GetTransform(id)->position.y, 0.35f, 0.01f);
  // The box shrinks about its centre, from half height 0.35 to 0.2, which opens a gap of 0.15
  // beneath it. It has to go on being simulated to close that gap.
  w.SetScale(id, 0.4f);
  RunSeconds(w, 2.0f);
  EXPECT_NEAR(w.GetTransform(id)->position.y, 0.2f, 0.01f);
}

TEST(PhysicsWorldHandles, StaleAndForeignIdsAreRefused) {
  PhysicsWorld w;
  BodyId a = w.CreateBody(Dynamic(ColliderShape::Sphere(0.5f), {0, 1, 0}));
  ASSERT_TRUE(w.DestroyBody(a));
  BodyId b = w.CreateBody(Dynamic(ColliderShape::Sphere(0.5f), {3, 1, 0}, 9));
  ASSERT_EQ(b.index, a.index) << "the slot is reused, so only the generation tells them apart";
  EXPECT_NE(a, b);

  // Three ways to be wrong: a destroyed body's id whose slot is in use again, a default id, and an
  // index past the slots in use with a generation that is valid elsewhere.
  for (BodyId bad : {a, BodyId{}, BodyId{b.index + 5, b.generation}}) {
    EXPECT_FALSE(w.IsAlive(bad));
    EXPECT_FALSE(w.SetTransform(bad, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(w.GetTransform(bad).has_value());
    EXPECT_FALSE(w.ApplyImpulse(bad, {0, 1, 0}));
    EXPECT_FALSE(w.SetKinematic(bad, true));
    EXPECT_FALSE(w.SetColliderEnabled(bad, false));
    EXPECT_FALSE(w.SetScale(bad, 2.0f));
    EXPECT_FALSE(w.GetUserData(bad).has_value());
    EXPECT_FALSE(w.DestroyBody(bad));
  }
  // None of that reached the live body in the same slot.
  EXPECT_EQ(w.GetTransform(b)->position, glm::vec3(3, 1, 0));
  EXPECT_TRUE(w.IsColliderEnabled(b));
  EXPECT_FALSE(w.IsKinematic(b));
  EXPECT_EQ(w.GetUserData(b), 9u);
  EXPECT_EQ(w.BodyCount(), 1);
}

TEST(PhysicsWorldStep, RunsWholeFixedStepsAndDropsALongStall) {
  PhysicsWorld w;  // 0.02 s, at most 5 per call
  BodyId ball = w.CreateBody(Dynamic(ColliderShape::Sphere(0.1f), {0, 100, 0}));
  // Time short of a step is kept for the next call: 0.01 runs nothing, another 0.01 completes one
  // step, and 0.05 runs two with 0.01 left, which the next 0.01 completes. The 1.0 stall runs the
  // five allowed steps and drops the other 0.9.
  EXPECT_EQ(w.Step(0.01f), 0);
  EXPECT_EQ(w.Step(0.01f), 1);
  EXPECT_EQ(w.Step(0.05f), 2);  // 0.01 carried over
  EXPECT_EQ(w.Step(0.01f), 1);
  EXPECT_EQ(w.Step(1.0f), 5);
  EXPECT_EQ(w.Step(0.0f), 0) << "the stall's remainder must not be owed";
  int steps = 0;
  for (int i = 0; i < 50; ++i) steps += w.Step(0.02f);
  EXPECT_EQ(steps, 50);
  // Negative and NaN times run no step. The total is therefore 0 + 1 + 2 + 1 + 5 + 50 = 59 steps,
  // which the fall speed below confirms at about 11.6.
  EXPECT_EQ(w.Step(-1.0f), 0);
  EXPECT_EQ(w.Step(NAN), 0);
  // 59 steps of free fall from rest.
  float t = 59 * 0.02f;
  EXPECT_NEAR(w.GetLinearVelocity(ball).y, -9.81f * t, 0.05f * 9.81f * t);
}

TEST(PhysicsWorldStep, MovedListHoldsEachAwakeBodyOnceWithItsFinalPose) {
  PhysicsWorld w;
  AddFloor(w);
  BodyId falling = w.CreateBody(Dynamic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {0, 3, 0}, 11));
  BodyId resting = w.CreateBody(Dynamic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {2, 0.25f, 0}, 12));
  BodyId held = w.CreateBody(Kinematic(ColliderShape::Box({0.25f, 0.25f, 0.25f}), {-2, 1, 0}));
  RunSeconds(w, 0.5f);
  w.SetTransform(held, {-2, 1.5f, 0}, glm::quat(1, 0, 0, 0));
  // Five steps in one call, yet two entries are expected: the list is per call and per body, not
  // per step. After only 0.6 s the resting box is still awake, so it is listed although it hardly
  // moves.
  ASSERT_EQ(w.Step(0.1f), 5);
  std::span<const MovedBody> moved = w.MovedBodies();
  ASSERT_EQ(moved.size(), 2u) << "kinematic and static bodies are not listed";
  for (const MovedBody& m : moved) {
    EXPECT_TRUE(m.id == falling || m.id == resting);
    EXPECT_EQ(m.userData, m.id == falling ? 11u : 12u);
    EXPECT_EQ(m.pose.position, w.GetTransform(m.id)->position);
  }
  RunSeconds(w, 4.0f);
  ASSERT_TRUE(w.IsSleeping(falling));
  ASSERT_TRUE(w.IsSleeping(resting));
  w.StepFixed();
  EXPECT_TRUE(w.MovedBodies().empty()) << "sleeping bodies cost nothing to sync";
  // The impulse must wake the body, or the step would pass it by. The other box lies 2 away and
  // sleeps on, so the list holds one entry.
  w.ApplyImpulse(resting, {0, 2, 0});
  w.StepFixed();
  ASSERT_EQ(w.MovedBodies().size(), 1u);
  EXPECT_EQ(w.MovedBodies()[0].id, resting);
  EXPECT_EQ(w.Step(0.001f), 0);
  EXPECT_TRUE(w.MovedBodies().empty()) << "a call that ran no step moved nothing";
}

TEST(PhysicsWorldHull, KeepsOnlyTheOutlineWithinBudget) {
  // Corners plus interior clutter: exactly the corners survive.
  std::vector<glm::vec3> boxy = CubeCorners(0.5f);
  // The clutter stays within 0.2 in x and 0.3 in y and z, well inside the corners at 0.5. The NaN
  // point after it must be dropped, not spoil the hull.
  for (int i = 0; i < 100; ++i) boxy.emplace_back(0.004f * i - 0.2f, 0.3f * std::sin(i), 0.3f * std::cos(i));
  boxy.emplace_back(NAN, 0.0f, 0.0f);
  EXPECT_EQ(ColliderShape::ConvexHull(boxy).points.size(), 8u);

  // A dense sphere of 2000 points is cut down, and what is left still bounds the same ball.
  std::vector<glm::vec3> ball;
  for (int i = 0; i < 2000; ++i) {
    // Even slices in z with a fixed turn between points spread them over the unit sphere; r is the
    // slice's radius, so each point has length 1.
    float z = 1.0f - 2.0f * (i + 0.5f) / 2000.0f, r = std::sqrt(1.0f - z * z), a = 2.39996f * i;
    ball.emplace_back(r * std::cos(a), r * std::sin(a), z);
  }
  ColliderShape hull = ColliderShape::ConvexHull(ball);
  EXPECT_LE(hull.points.size(), static_cast<size_t>(kMaxHullPoints));
  EXPECT_GE(hull.points.size(), 12u);
  // The simplified hull keeps points of the input instead of averaging them, so they still lie on
  // the sphere.
  for (const glm::vec3& p : hull.points) EXPECT_NEAR(glm::length(p), 1.0f, 1e-3f);

  PhysicsWorld w;
  w.CreateBody(Kinematic(hull, {0, 0, 0}));
  for (glm::vec3 dir : {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::normalize(glm::vec3(-1, -1, 1))}) {
    auto hit = w.RayCast(-dir * 5.0f, dir, 10.0f);
    ASSERT_TRUE(hit);
    // 5 minus the distance is the hull's radius along the ray. Flat faces cut inside the sphere,
    // hence 0.85, and the skin may stand slightly outside it, hence 1.02.
    EXPECT_GT(5.0f - hit->distance, 0.85f);
    EXPECT_LT(5.0f - hit->distance, 1.02f);
  }

  // Nothing usable: the body still exists (as a small sphere) and says so in the log.
  std::size_t logged = LogLineCount();
  BodyId empty = w.CreateBody(Kinematic(ColliderShape::ConvexHull({}), {3, 0, 0}));
  EXPECT_TRUE(w.IsAlive(empty));
  std::vector<std::string> lines = LogLines(logged);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not be built"), std::string::npos);
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// A small heap of boxes dropped onto the floor, and where each has come to after two seconds.
std::vector<BodyId> DropHeap(PhysicsWorld& w, int boxes) {
  // The floor's id comes first, so destroying all the returned ids really empties the world. Boxes
  // 0.4 high start 0.45 apart and do not overlap, and the small x and z shifts make the column
  // lean and tumble, which gives the solver many contacts.
  std::vector<BodyId> ids{AddFloor(w)};
  for (int i = 0; i < boxes; ++i)
    ids.push_back(w.CreateBody(Dynamic(ColliderShape::Box({0.2f, 0.2f, 0.2f}),
                                       {0.05f * static_cast<float>(i % 3), 0.5f + 0.45f * static_cast<float>(i),
                                        0.04f * static_cast<float>(i % 2)})));
  return ids;
}
// Keeps the order of ids, so two heaps built alike compare body by body. The ids must be alive, as
// the pose is read unchecked.
std::vector<glm::vec3> Positions(const PhysicsWorld& w, const std::vector<BodyId>& ids) {
  std::vector<glm::vec3> out;
  for (BodyId id : ids) out.push_back(w.GetTransform(id)->position);
  return out;
}

// A world emptied by a scene change lets its solver's pools go, and solves the next heap exactly
// as a new world would.
TEST(PhysicsWorldStep, AnEmptiedWorldSolvesTheNextHeapAsANewOne) {
  PhysicsWorld fresh;
  const std::vector<BodyId> a = DropHeap(fresh, 12);
  RunSeconds(fresh, 2.0f);

  PhysicsWorld reused;
  // A larger heap first, 30 boxes against 12, so the solver has held more than the next heap needs
  // before the world is emptied.
  const std::vector<BodyId> bigger = DropHeap(reused, 30);
  RunSeconds(reused, 2.0f);
  for (BodyId id : bigger) reused.DestroyBody(id);
  ASSERT_EQ(reused.BodyCount(), 0);
  const std::vector<BodyId> b = DropHeap(reused, 12);
  RunSeconds(reused, 2.0f);
  // Compared without tolerance: a contact solved in another order or from leftover state would
  // soon shift a tumbling heap by more than nothing.
  EXPECT_EQ(Positions(fresh, a), Positions(reused, b));
}

}  // namespace
}  // namespace wh

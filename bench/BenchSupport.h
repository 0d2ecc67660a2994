// What the benchmarks that put our layers beside bare Bullet share: the frame-time helpers,
// bare Bullet set up the way PhysicsWorld sets up its bodies, the world's fixed-step clock,
// and a throwaway data folder for runs of the real game.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BulletShape.h"
#include "engine/physics/ColliderShape.h"

namespace wh::bench {

inline constexpr float kFixedStep = 0.02f;

// The same sleep limits PhysicsWorld gives its bodies.
inline constexpr float kSleepLinear = 0.4f, kSleepAngular = 0.7f;

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

inline double Total(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// Wall time of one call, in microseconds.
template <class F>
double Timed(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

inline btTransform Bt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// Bullet alone: a btDiscreteDynamicsWorld with the material, sleep limits and CCD settings
// PhysicsWorld uses, so that what it costs is what Bullet itself costs.
struct BareBullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<BulletShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareBullet() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as PhysicsWorld sets it: the fair comparison
  }
  ~BareBullet() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  BareBullet(const BareBullet&) = delete;
  BareBullet& operator=(const BareBullet&) = delete;

  // mass 0 makes a static body.
  void Add(const ColliderShape& s, float mass, float scale, const glm::vec3& pos, const glm::quat& rot) {
    auto shape = std::make_unique<BulletShape>(BulletShape::Build(s));
    shape->SetScale(scale);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->root()->calculateLocalInertia(mass, inertia);
    auto motion = std::make_unique<btDefaultMotionState>(Bt(pos, rot));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), shape->root(), inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.05f;
    info.m_rollingFriction = info.m_spinningFriction = 0.01f;
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.2f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    auto body = std::make_unique<btRigidBody>(info);
    if (mass > 0) {
      body->setCcdMotionThreshold(shape->minHalfSize());
      body->setCcdSweptSphereRadius(0.8f * shape->minHalfSize());
    }
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    motions.push_back(std::move(motion));
    bodies.push_back(std::move(body));
  }

  void StepOnce() { world.stepSimulation(kFixedStep, 1, kFixedStep); }

  // The body's own pose: its motion state reports one step late (Bullet's default latency
  // interpolation), which is not a difference in the simulation.
  glm::vec3 Position(size_t body) const {
    const btVector3& o = bodies[body]->getWorldTransform().getOrigin();
    return {o.x(), o.y(), o.z()};
  }
  // True when every body from `first` on sleeps.
  bool AllAsleep(size_t first) const {
    for (size_t i = first; i < bodies.size(); ++i)
      if (bodies[i]->isActive()) return false;
    return true;
  }
  int AwakeDynamic() const {
    int n = 0;
    for (const auto& b : bodies) n += b->isActive() && !b->isStaticObject() ? 1 : 0;
    return n;
  }
};

// The world's fixed-step clock (World::Tick): game time is owed in a double, and as many whole
// 0.02 s steps run as fit, with the same slack for rounding.
struct FixedClock {
  double owed = 0.0;
  int Advance(float dt) {
    owed += dt;
    int steps = 0;
    while (owed + 1e-9 >= kFixedStep && steps < 8) {
      owed -= kFixedStep;
      ++steps;
    }
    if (steps == 8) owed = 0.0;
    return steps;
  }
};

// A fresh data folder (saved progress, log) under the system's temporary folder, removed after.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wh-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wh::bench

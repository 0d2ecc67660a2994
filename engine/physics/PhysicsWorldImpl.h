// Internal to the physics folder: the inside of PhysicsWorld, with Bullet in view. Only
// PhysicsWorld.cpp includes it; it is apart only to keep that file a readable length.
// Contents: conversions, the motion state that records moved bodies, the body slots, and the
// helpers that put a body into the world and take it out.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BulletShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace wh {
namespace physics_detail {

// Below this the shape maths divides by (almost) zero; tweens do shrink objects to nothing.
constexpr float kMinScale = 0.001f;
// A heap only sleeps when every body in it has stayed under both limits for two seconds.
// Below about these values the wobble of thin letter blocks in a big heap keeps it awake for
// good; Bullet's own defaults (0.8, 1.0) stop blocks in mid-slide.
constexpr float kSleepLinear = 0.4f;
constexpr float kSleepAngular = 0.7f;

inline btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
  // Unit quaternions pass untouched: normalising again can flip last bits, and the same
  // placement must give the same simulation whichever way it arrives.
  glm::quat n = std::fabs(glm::dot(q, q) - 1.0f) > 1e-5f ? glm::normalize(q) : q;
  return btTransform(btQuaternion(n.x, n.y, n.z, n.w), ToBt(p));
}
inline Pose ToPose(const btTransform& t) {
  btQuaternion q = t.getRotation();
  return Pose{ToGlm(t.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}
inline bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  // Bullet hands every awake dynamic body's new pose to its motion state at the end of a
  // step; that call is where the moved list is filled, so nothing walks the sleeping ones.
  struct MotionState final : btMotionState {
    Impl* impl = nullptr;
    std::uint32_t slot = 0;
    btTransform target = btTransform::getIdentity();  // kinematic: where to be after the next step

    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform& t) override { impl->NoteMoved(slot, t); }
  };

  struct Slot {
    std::uint32_t generation = 1;
    bool alive = false;
    BodyKind kind = BodyKind::Dynamic;
    bool enabled = true;
    bool inWorld = false;
    bool rayTarget = true;
    float mass = 1.0f;
    float scale = 1.0f;
    std::uint64_t userData = 0;
    std::uint32_t movedStamp = 0;
    std::uint32_t movedIndex = 0;
    // Destroyed bottom-up: the body goes before its motion state and shape.
    BulletShape shape;
    std::unique_ptr<MotionState> motion;
    std::unique_ptr<btRigidBody> body;
  };

  PhysicsSettings settings;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, solver.get(), &config};

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  int alive = 0;
  std::vector<MovedBody> moved;
  std::uint32_t stepStamp = 1;  // slots start at 0, "not moved"
  double owed = 0.0;

  explicit Impl(const PhysicsSettings& s) : settings(s) {
    if (!(settings.fixedStep > 0.0f)) settings.fixedStep = 0.02f;
    settings.maxSubSteps = std::max(settings.maxSubSteps, 1);
    world.setGravity(physics_detail::ToBt(settings.gravity));
    // Only awake bodies need their bounds refreshed; teleports of sleeping or static bodies
    // refresh theirs themselves.
    world.setForceUpdateAllAabbs(false);
    // Contacts stay Bullet's default (GJK, one new point per step). Its multipoint and
    // polyhedral-clipping options land a flat hull more cleanly, but on a 150-body heap they
    // cost 1.5 to 2.5 times as much and kept the heap from ever falling asleep.
  }

  // Once the world is empty (a scene has gone): the solver, which keeps its pools as large as
  // the biggest heap it has solved, is replaced by a fresh one so they go, and the broadphase
  // forgets its history, so the next heap falls exactly as it would in a new world.
  void ReleasePools() {
    auto fresh = std::make_unique<btSequentialImpulseConstraintSolver>();
    world.setConstraintSolver(fresh.get());
    solver = std::move(fresh);
    broadphase.resetPool(&dispatcher);
    std::vector<MovedBody>().swap(moved);
  }

  ~Impl() {
    for (Slot& s : slots)
      if (s.body && s.inWorld) world.removeRigidBody(s.body.get());
  }

  Slot* Find(BodyId id) {
    if (!id.valid() || id.index >= slots.size()) return nullptr;
    Slot& s = slots[id.index];
    return (s.alive && s.generation == id.generation) ? &s : nullptr;
  }
  const Slot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
  BodyId IdOf(std::uint32_t index) const { return BodyId{index, slots[index].generation}; }

  void NoteMoved(std::uint32_t index, const btTransform& t) {
    Slot& s = slots[index];
    if (s.movedStamp != stepStamp) {
      s.movedStamp = stepStamp;
      s.movedIndex = static_cast<std::uint32_t>(moved.size());
      moved.push_back(MovedBody{IdOf(index), s.userData, physics_detail::ToPose(t)});
    } else {
      moved[s.movedIndex].pose = physics_detail::ToPose(t);
    }
  }

  void ForgetMoved(Slot& s) {
    if (s.movedStamp != stepStamp) return;
    s.movedStamp = 0;
    std::uint32_t i = s.movedIndex;
    if (i + 1 != moved.size()) {
      moved[i] = moved.back();
      slots[moved[i].id.index].movedIndex = i;
    }
    moved.pop_back();
  }

  void BeginCall() {
    moved.clear();
    if (++stepStamp == 0) stepStamp = 1;  // 0 marks "never moved"
  }

  btVector3 Inertia(Slot& s, float mass) const {
    btVector3 inertia(0, 0, 0);
    s.shape.root()->calculateLocalInertia(mass, inertia);
    return inertia;
  }

  // Mass, flags, CCD and sleep settings for the body's kind. The body must be out of the
  // world: Bullet sorts bodies into its static and moving sets when they are added.
  void ApplyKind(Slot& s) {
    btRigidBody& b = *s.body;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.kind == BodyKind::Dynamic) {
      b.setMassProps(s.mass, Inertia(s, s.mass));
      b.setCollisionFlags(flags);
      float r = s.shape.minHalfSize();
      b.setCcdMotionThreshold(r);
      b.setCcdSweptSphereRadius(0.8f * r);
    } else {
      b.setMassProps(0.0f, btVector3(0, 0, 0));
      // setMassProps(0) marks the body static; a kinematic body must stay in the moving set
      // so that it can fall asleep when it stops and wake when it is moved.
      flags |= s.kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                          : btCollisionObject::CF_KINEMATIC_OBJECT;
      b.setCollisionFlags(flags);
      b.setCcdMotionThreshold(0.0f);
    }
    b.updateInertiaTensor();
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  }

  void AddToWorld(Slot& s) {
    btRigidBody& b = *s.body;
    if (s.kind == BodyKind::Kinematic) b.setWorldTransform(s.motion->target);
    // No velocity is made up from wherever the body was before it left the world.
    b.setInterpolationWorldTransform(b.getWorldTransform());
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    b.setInterpolationAngularVelocity(b.getAngularVelocity());
    b.clearForces();
    world.addRigidBody(&b);
    s.inWorld = true;
    if (s.kind != BodyKind::Static) b.activate(true);
  }

  void RemoveFromWorld(Slot& s) {
    if (!s.inWorld) return;
    world.removeRigidBody(s.body.get());
    s.inWorld = false;
  }

  void RunOneStep() {
    // A single variable step of exactly the fixed length: the time owed is kept here, not in
    // Bullet, so Step() and StepFixed() run the very same steps.
    world.stepSimulation(settings.fixedStep, 0, settings.fixedStep);
  }
};

}  // namespace wh

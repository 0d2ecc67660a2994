// PhysicsWorld's members in the order of its header; the state they work on is in
// PhysicsWorldImpl.h.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace wh {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  std::uint32_t index;
  // Freed slots are reused before the table grows. Ids carry a generation besides the index, so a
  // handle to the former owner does not find the new body.
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.slots.size());
    w.slots.emplace_back();
  }
  Impl::Slot& s = w.slots[index];
  s.alive = true;
  s.kind = desc.kind;
  s.enabled = desc.colliderEnabled;
  s.inWorld = false;
  s.userData = desc.userData;
  s.rayTarget = desc.rayTarget;
  s.movedStamp = 0;
  s.mass = desc.mass;
  // Written as a negated test so that NaN fails it too. A static body's mass is not checked, so 0
  // is fine there.
  if (desc.kind != BodyKind::Static && !(desc.mass > 0.0f && std::isfinite(desc.mass))) {
    Log("physics: a body was given mass " + std::to_string(desc.mass) + "; using 1");
    s.mass = 1.0f;
  }
  s.scale = desc.scale;
  if (!(desc.scale > 0.0f && std::isfinite(desc.scale))) {
    Log("physics: a body was given scale " + std::to_string(desc.scale) + "; using 1");
    s.scale = 1.0f;
  }
  s.shape = BulletShape::Build(desc.shape);
  s.shape.SetScale(std::max(s.scale, kMinScale));

  s.motion = std::make_unique<Impl::MotionState>();
  s.motion->impl = &w;
  s.motion->slot = index;
  // Bullet's constructor reads the starting placement from the motion state, so the target must be
  // set before the body is built.
  s.motion->target = ToBt(Finite(desc.position) ? desc.position : glm::vec3(0.0f), desc.rotation);

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, s.motion.get(), s.shape.root());
  info.m_friction = desc.material.friction;
  info.m_restitution = desc.material.restitution;
  info.m_rollingFriction = desc.material.rollingFriction;
  info.m_spinningFriction = desc.material.rollingFriction;
  info.m_linearDamping = desc.material.linearDamping;
  info.m_angularDamping = desc.material.angularDamping;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  s.body = std::make_unique<btRigidBody>(info);
  // RayCast finds the slot again through this number. It is an index rather than a pointer because
  // growing the table may move the slots.
  s.body->setUserIndex(static_cast<int>(index));
  // The kind must be settled before the body is added, because Bullet files bodies as static or
  // moving on entry.
  w.ApplyKind(s);
  if (s.enabled) w.AddToWorld(s);
  ++w.alive;
  return w.IdOf(index);
}

BodyId PhysicsWorld::CreateStaticBox(const glm::vec3& halfExtents, const glm::vec3& position,
                                     const glm::quat& rotation) {
  BodyDesc d;
  d.shape = ColliderShape::Box(halfExtents);
  d.kind = BodyKind::Static;
  d.mass = 0.0f;
  d.position = position;
  d.rotation = rotation;
  return CreateBody(d);
}

bool PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s) return false;
  // Bullet's world holds a bare pointer to the body, so the body leaves the world first. The body
  // in turn points at its motion state and shape, so it is deleted before them.
  w.RemoveFromWorld(*s);
  w.ForgetMoved(*s);
  s->body.reset();
  s->motion.reset();
  s->shape = BulletShape();
  s->alive = false;
  // A new generation makes the old ids of this slot stale. When the counter wraps around it skips
  // 0.
  if (++s->generation == 0) s->generation = 1;
  w.freeSlots.push_back(id.index);
  if (--w.alive == 0) w.ReleasePools();
  return true;
}

bool PhysicsWorld::IsAlive(BodyId id) const {
  return impl_->Find(id) != nullptr;
}
int PhysicsWorld::BodyCount() const {
  return impl_->alive;
}

bool PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s || s->kind == BodyKind::Static) return false;
  BodyKind want = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  if (s->kind == want) return true;
  // Taking the body out and adding it again makes Bullet file it under its new kind. A disabled
  // body was not in the world and stays out of it.
  bool wasIn = s->inWorld;
  w.RemoveFromWorld(*s);
  if (kinematic) {
    s->motion->target = s->body->getWorldTransform();  // stays where it is until moved
  } else {
    s->body->setWorldTransform(s->motion->target);  // the last place it was sent to
  }
  s->kind = want;
  w.ApplyKind(*s);  // velocities cleared both ways
  if (wasIn) w.AddToWorld(*s);
  return true;
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->kind == BodyKind::Kinematic;
}

bool PhysicsWorld::SetColliderEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s) return false;
  if (s->enabled == enabled) return true;
  s->enabled = enabled;
  if (enabled) {
    w.AddToWorld(*s);
  } else {
    w.RemoveFromWorld(*s);
  }
  return true;
}

bool PhysicsWorld::IsColliderEnabled(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->enabled;
}

bool PhysicsWorld::SetScale(BodyId id, float scale) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s || !std::isfinite(scale)) return false;
  scale = std::fabs(scale);
  if (scale == s->scale) return true;
  s->scale = scale;
  // A scale of 0 is accepted: GetScale then reports 0 while the shape stays at kMinScale and never
  // collapses to nothing.
  s->shape.SetScale(std::max(scale, kMinScale));
  btRigidBody& b = *s->body;
  // The mass stays, but inertia depends on size and must follow. So must the continuous collision
  // limits: with r at 0.05, Bullet sweeps a sphere of radius 0.04 once the body moves more than
  // 0.05 in a step, which helps keep small fast bodies from passing through thin ones.
  if (s->kind == BodyKind::Dynamic) {
    b.setMassProps(s->mass, w.Inertia(*s, s->mass));
    b.updateInertiaTensor();
    float r = s->shape.minHalfSize();
    b.setCcdMotionThreshold(r);
    b.setCcdSweptSphereRadius(0.8f * r);
  }
  if (s->inWorld) {
    w.world.updateSingleAabb(&b);
    // Cached contacts keep their points on the old surface and would hold a shrunk body up
    // in the air; drop them and let the next step find the real ones.
    w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(), &w.dispatcher);
    if (s->kind != BodyKind::Static) b.activate(true);  // what rests on it must notice
  }
  return true;
}

std::optional<float> PhysicsWorld::GetScale(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return s->scale;
}

bool PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s || s->kind == BodyKind::Static || !(mass > 0.0f && std::isfinite(mass))) return false;
  s->mass = mass;
  // For a kinematic body the mass is only stored; Bullet is not told, since it treats such a body
  // as unmovable.
  if (s->kind == BodyKind::Dynamic) {
    s->body->setMassProps(mass, w.Inertia(*s, mass));
    s->body->updateInertiaTensor();
  }
  return true;
}

bool PhysicsWorld::SetMaterial(BodyId id, const BodyMaterial& m) {
  Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  btRigidBody& b = *s->body;
  b.setFriction(m.friction);
  b.setRestitution(m.restitution);
  b.setRollingFriction(m.rollingFriction);
  b.setSpinningFriction(m.rollingFriction);
  b.setDamping(m.linearDamping, m.angularDamping);
  return true;
}

bool PhysicsWorld::SetUserData(BodyId id, std::uint64_t userData) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s) return false;
  s->userData = userData;
  // The moved list carries its own copy of the user data. When PhysicsSystem::Detach renumbers a
  // body that is on the current list, the copy must change too, or a reader of the list would find
  // the wrong entry.
  if (s->movedStamp == w.stepStamp) w.moved[s->movedIndex].userData = userData;
  return true;
}

std::optional<std::uint64_t> PhysicsWorld::GetUserData(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  return s->userData;
}

// A kinematic body in the world is only given a target here and travels there in the next step,
// while static and dynamic bodies are put in place at once. A dynamic body keeps its velocity. A
// position with NaN or infinity is refused and leaves the body as it was.
bool PhysicsWorld::SetTransform(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Impl& w = *impl_;
  Impl::Slot* s = w.Find(id);
  if (!s || !Finite(position)) return false;
  btTransform t = ToBt(position, rotation);
  btRigidBody& b = *s->body;
  s->motion->target = t;
  if (s->kind == BodyKind::Kinematic) {
    // The step reads the target and derives the push velocity from the distance travelled.
    // Out of the world there is nothing to push: jump straight there.
    if (s->inWorld) {
      b.activate(true);
    } else {
      b.setWorldTransform(t);
    }
    return true;
  }
  b.setWorldTransform(t);
  // Bullet also keeps an interpolation placement, from which it reports to motion states; left
  // stale, it could send back the old pose.
  b.setInterpolationWorldTransform(t);
  if (s->inWorld) {
    w.world.updateSingleAabb(&b);
    if (s->kind == BodyKind::Dynamic) b.activate(true);
  }
  return true;
}

std::optional<Pose> PhysicsWorld::GetTransform(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return std::nullopt;
  // For a kinematic body this is where it was last sent, which the body itself may not reach until
  // the next step.
  return ToPose(s->kind == BodyKind::Kinematic ? s->motion->target : s->body->getWorldTransform());
}

// The point is an offset from the centre of mass along world axes, so (0, 0, 0) pushes without
// turning. A disabled body takes no impulse, although it does accept a velocity.
bool PhysicsWorld::ApplyImpulse(BodyId id, const glm::vec3& impulse, const glm::vec3& relativePoint) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || s->kind != BodyKind::Dynamic || !s->inWorld || !Finite(impulse) || !Finite(relativePoint))
    return false;
  btRigidBody& b = *s->body;
  b.activate(true);
  if (relativePoint == glm::vec3(0.0f)) {
    b.applyCentralImpulse(ToBt(impulse));
  } else {
    b.applyImpulse(ToBt(impulse), ToBt(relativePoint));
  }
  return true;
}

bool PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& v) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || s->kind != BodyKind::Dynamic || !Finite(v)) return false;
  s->body->setLinearVelocity(ToBt(v));
  if (s->inWorld) s->body->activate(true);
  return true;
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& v) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || s->kind != BodyKind::Dynamic || !Finite(v)) return false;
  s->body->setAngularVelocity(ToBt(v));
  if (s->inWorld) s->body->activate(true);
  return true;
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  // A stale id gives zero, the same as a body at rest; IsAlive tells the two apart.
  return s ? ToGlm(s->body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? ToGlm(s->body->getAngularVelocity()) : glm::vec3(0.0f);
}

bool PhysicsWorld::Wake(BodyId id) {
  Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  if (s->inWorld && s->kind != BodyKind::Static) s->body->activate(true);
  return true;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s) return false;
  // Disabled and static bodies count as sleeping, while a stale id has already returned false
  // above.
  return !s->inWorld || s->kind == BodyKind::Static || s->body->getActivationState() == ISLAND_SLEEPING;
}

int PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.BeginCall();
  if (!(dt > 0.0f) || !std::isfinite(dt)) return 0;
  const double fixed = w.settings.fixedStep;
  // Time left over is carried to the next call. With a fixed step of 0.02, a dt of 0.05 runs two
  // steps and leaves 0.01; another 0.05 makes 0.06 and runs three, if maxSubSteps allows it.
  w.owed += dt;
  // The small slack keeps fifty frames of 0.02 f from coming out as forty-nine steps.
  int n = static_cast<int>(std::floor(w.owed / fixed + 1e-4));
  if (n > w.settings.maxSubSteps) {
    n = w.settings.maxSubSteps;
    w.owed = 0.0;  // a long stall is not caught up: the heap would jump
  } else {
    // The slack can grant a step slightly early, which would leave the remainder a hair below
    // zero.
    w.owed = std::max(0.0, w.owed - n * fixed);
  }
  for (int i = 0; i < n; ++i) w.RunOneStep();
  return n;
}

// Runs exactly one step and neither reads nor changes the time that Step has saved up.
void PhysicsWorld::StepFixed() {
  impl_->BeginCall();
  impl_->RunOneStep();
}

float PhysicsWorld::fixedStep() const {
  return impl_->settings.fixedStep;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  Impl& w = *impl_;
  w.settings.gravity = g;
  w.world.setGravity(ToBt(g));
  // Bullet only tells awake bodies; sleeping and disabled ones hear it here.
  for (Impl::Slot& s : w.slots) {
    if (!s.alive || s.kind != BodyKind::Dynamic) continue;
    s.body->setGravity(ToBt(g));
    if (s.inWorld) s.body->activate(true);
  }
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->settings.gravity;
}

std::span<const MovedBody> PhysicsWorld::MovedBodies() const {
  // This is a view of the live list, not a copy: stepping, or destroying a listed body, can change
  // it under a caller that is still looping.
  return impl_->moved;
}

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) const {
  float len = glm::length(direction);
  // The direction need not have unit length, only enough length to be normalised. The negated
  // comparisons also turn away NaN.
  if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(direction)) return std::nullopt;
  // The cap keeps an infinite maxDistance from producing an infinite end point.
  maxDistance = std::min(maxDistance, 1e6f);
  glm::vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  // Bodies that are no ray target are passed over here, so the nearest one behind them counts.
  struct TargetsOnly : btCollisionWorld::ClosestRayResultCallback {
    TargetsOnly(const btVector3& a, const btVector3& b, const Impl& w)
        : ClosestRayResultCallback(a, b), world(w) {}
    // Bullet asks this for a candidate before testing its shape, so a body passed over here never
    // shortens the ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const auto index = static_cast<std::size_t>(object->getUserIndex());
      return index >= world.slots.size() || world.slots[index].rayTarget;
    }
    const Impl& world;
  };
  TargetsOnly cb(from, to, *impl_);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.m_collisionObject) return std::nullopt;
  auto index = static_cast<std::uint32_t>(cb.m_collisionObject->getUserIndex());
  const Impl::Slot& s = impl_->slots[index];
  RayHit hit;
  hit.body = impl_->IdOf(index);
  hit.userData = s.userData;
  hit.point = ToGlm(cb.m_hitPointWorld);
  glm::vec3 n = ToGlm(cb.m_hitNormalWorld);
  float nl = glm::length(n);
  // Dividing a zero normal by its length would give NaN, so the reverse of the ray is used
  // instead.
  hit.normal = nl > 0.0f ? n / nl : -dir;
  // The fraction is relative to the capped length: 0.25 along a ray of 10 units is a distance of
  // 2.5.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace wh

/*
 * Forwards a rigid body's calls to the physics body of its object's collider. Calls that need that
 * body go through SyncedCollider, which brings it up to date first, so reads and impulses work on
 * current state. Where it finds none, velocities fall back to the stored pair and impulses are
 * dropped. OnEnable and OnDisable rebuild the collider's body instead, because its kind depends on
 * whether a rigid body drives it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace wh {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Method("AddImpulse", &Rigidbody::AddImpulse)
      .Method("SetKinematic", &Rigidbody::SetKinematic);
}

// Fields are copied by hand: the stored velocities are left out and take their zero initialisers,
// and a new field must be added here or copies lose it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      drag(other.drag),
      angularDrag(other.angularDrag) {}

// Returns the first collider whose entry names this rigid body. Though const, it syncs that entry,
// so even a getter such as velocity() can change the physics world.
Collider* Rigidbody::SyncedCollider() const {
  for (auto& comp : gameObject().components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->hasBody()) continue;
    PhysicsSystem::Entry* e = c->system()->EntryOf(*c);
    if (!e || e->rigidbody != this) continue;
    c->system()->Sync(*e, gameObject().world().placementClock());
    return c;
  }
  return nullptr;
}

void Rigidbody::SetKinematic(bool on) {
  // Only a real switch clears the stored velocities; repeating the current state keeps them.
  if (on != isKinematic) storedVelocity_ = storedAngular_ = glm::vec3(0.0f);
  isKinematic = on;
  // Called for its sync alone, after the flag is written, so the body switches now and not at the
  // next step.
  SyncedCollider();
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
  if (isKinematic) return;
  if (Collider* c = SyncedCollider()) c->system()->physics().ApplyImpulse(c->body(), impulse);
}

void Rigidbody::AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint) {
  if (isKinematic) return;
  // ApplyImpulse takes an offset in world axes: a hit at (1, 2, 0) on an object at (1, 0, 0)
  // becomes (0, 2, 0).
  if (Collider* c = SyncedCollider())
    c->system()->physics().ApplyImpulse(c->body(), impulse, worldPoint - transform().position());
}

glm::vec3 Rigidbody::velocity() const {
  Collider* c = SyncedCollider();
  return c ? c->system()->physics().GetLinearVelocity(c->body()) : storedVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (isKinematic) return;
  if (Collider* c = SyncedCollider()) {
    c->system()->physics().SetLinearVelocity(c->body(), v);
  } else {
    storedVelocity_ = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  Collider* c = SyncedCollider();
  return c ? c->system()->physics().GetAngularVelocity(c->body()) : storedAngular_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (isKinematic) return;
  if (Collider* c = SyncedCollider()) {
    c->system()->physics().SetAngularVelocity(c->body(), w);
  } else {
    storedAngular_ = w;
  }
}

bool Rigidbody::IsSleeping() const {
  Collider* c = SyncedCollider();
  // Having no body counts as asleep.
  return !c || c->system()->physics().IsSleeping(c->body());
}

void Rigidbody::WakeUp() {
  if (Collider* c = SyncedCollider()) c->system()->physics().Wake(c->body());
}

void Rigidbody::OnEnable() {
  // A collider that already has a body was static until now.
  for (auto& comp : gameObject().components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->hasBody()) continue;
    PhysicsSystem::Entry* e = c->system()->EntryOf(*c);
    if (e && !e->rigidbody) c->system()->Rebuild(*c);
  }
}

void Rigidbody::OnDisable() {
  // When the whole object goes (deactivated or destroyed) its colliders go with it; only a
  // rigid body switched off or removed on its own leaves them behind, as static colliders.
  if (gameObject().destroyPending() || !gameObject().activeInHierarchy()) return;
  for (auto& comp : gameObject().components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->hasBody()) continue;
    PhysicsSystem::Entry* e = c->system()->EntryOf(*c);
    if (e && e->rigidbody == this) c->system()->Rebuild(*c, this);
  }
}

}  // namespace wh

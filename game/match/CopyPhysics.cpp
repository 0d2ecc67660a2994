/*
 * Looks up a copy's rigid body or collider on each call, then switches, reads or pushes it. Where
 * that component is absent, the setters do nothing and the queries answer false.
 */
#include "game/match/CopyPhysics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Takes the first collider in component order, whatever its concrete type; any further ones are
// neither switched nor read.
wh::Collider* FindCollider(const wh::GameObject& copy) {
  for (auto& c : copy.components())
    if (auto* col = dynamic_cast<wh::Collider*>(c.get())) return col;
  return nullptr;
}
}  // namespace

void SetCopyKinematic(wh::GameObject& copy, bool kinematic) {
  if (auto* rb = copy.GetComponent<wh::Rigidbody>()) rb->SetKinematic(kinematic);
}

void SetCopyColliderEnabled(wh::GameObject& copy, bool enabled) {
  if (wh::Collider* col = FindCollider(copy)) col->component().SetEnabled(enabled);
}

bool CopyColliderEnabled(const wh::GameObject& copy) {
  const wh::Collider* col = FindCollider(copy);
  return col && col->component().enabled();
}

bool CopyKinematic(const wh::GameObject& copy) {
  const auto* rb = copy.GetComponent<wh::Rigidbody>();
  return rb && rb->isKinematic;
}

void PushCopy(wh::GameObject& copy, const glm::vec3& impulse) {
  auto* rb = copy.GetComponent<wh::Rigidbody>();
  if (!rb || rb->isKinematic) return;
  // The waiting push adds impulse / mass to the current velocity: 6 on a mass of 2 adds 3. A mass
  // of zero or less drops the push, avoiding the division.
  if (CopyColliderEnabled(copy)) {
    rb->AddImpulse(impulse);
  } else if (rb->mass > 0.0f) {
    // No body exists yet, so the push waits as the velocity the body starts with.
    rb->SetVelocity(rb->velocity() + impulse / rb->mass);
  }
}

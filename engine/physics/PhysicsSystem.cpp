/*
 * Keeps a table with one entry per collider that has a body, and uses it to carry placement,
 * scale, mass and kinematic state between game objects and the physics world. The entry, the
 * collider's entry_ index and the body's user data refer to one another, so Attach and Detach
 * change them together. Sync compares an object with what its entry last recorded and sends only
 * the differences, while PullMoved writes step results to the objects and into the same fields.
 * Raycast follows user data back to an entry to name what was hit.
 */
#include "engine/physics/PhysicsSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace wh {
namespace {

// Marks the bodies this system made, whose user data is their index in the entry table;
// bodies made straight on physics() by other code carry their own user data.
constexpr std::uint64_t kSystemBody = 1ull << 63;

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings) : physics_(settings) {}

// Colliders may outlive the system. With their link cleared, their destructor and ColliderDisabled
// skip Detach instead of calling into a system that is gone.
PhysicsSystem::~PhysicsSystem() {
  for (Entry& e : entries_) {
    e.collider->body_ = BodyId{};
    e.collider->system_ = nullptr;
  }
}

PhysicsSystem* PhysicsSystem::Of(const World& world) {
  return world.GetSystem<PhysicsSystem>();
}

void PhysicsSystem::RegisterTypes() {
  RegisterType<Rigidbody>();
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<MeshCollider>();
}

PhysicsSystem::Entry* PhysicsSystem::EntryOf(const Collider& c) {
  // A collider without a body has entry_ 0, which is also a real index, so the index alone proves
  // nothing; the pointer comparison below settles it.
  if (c.system_ != this || !c.body_.valid() || c.entry_ >= entries_.size()) return nullptr;
  Entry& e = entries_[c.entry_];
  return e.collider == &c ? &e : nullptr;
}

void PhysicsSystem::Attach(Collider& c, const Rigidbody* leaving) {
  if (c.body_.valid()) return;
  GameObject& object = c.component().gameObject();
  Rigidbody* rb = object.GetComponent<Rigidbody>();
  // A Rigidbody on its way out may still be found on the object, so the caller names it in
  // `leaving` and the body is built as if it were gone.
  if (rb && (rb == leaving || !rb->enabled())) rb = nullptr;
  Transform& t = object.transform();

  const auto index = static_cast<std::uint32_t>(entries_.size());
  BodyDesc d;
  d.shape = c.BuildShape();
  d.kind = !rb ? BodyKind::Static : rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  d.mass = rb ? rb->mass : 0.0f;
  d.scale = t.lossyScale();
  d.position = t.position();
  d.rotation = t.rotation();
  if (rb) {
    d.material.linearDamping = rb->drag;
    d.material.angularDamping = rb->angularDrag;
  }
  d.rayTarget = c.raycastTarget;
  // The index is the place the push_back below will fill, so nothing may add or remove an entry in
  // between. Entry 3 gives 2^63 + 3.
  d.userData = kSystemBody | index;
  BodyId id = physics_.CreateBody(d);
  if (rb) {
    if (!rb->isKinematic) {
      physics_.SetLinearVelocity(id, rb->storedVelocity_);
      physics_.SetAngularVelocity(id, rb->storedAngular_);
    }
    rb->storedVelocity_ = rb->storedAngular_ = glm::vec3(0.0f);  // handed over to the body
  }
  entries_.push_back(Entry{&c, &t, rb, id, d.position, d.rotation, d.scale, rb ? rb->mass : 0.0f,
                           rb && rb->isKinematic, object.world().placementClock()});
  c.system_ = this;
  c.body_ = id;
  c.entry_ = index;
  ++changes_;
}

void PhysicsSystem::Detach(Collider& c, bool keepVelocity) {
  Entry* e = EntryOf(c);
  if (!e) return;
  if (keepVelocity && e->rigidbody) {
    // Kept for when the collider comes back, unless the body is (being made) kinematic:
    // a kinematic switch clears the velocity, even one the last step has not seen yet.
    Rigidbody& rb = *e->rigidbody;
    // Either flag is enough: rb.isKinematic is what game code wants now, e->kinematic is what the
    // body was last told.
    const bool still = rb.isKinematic || e->kinematic;
    rb.storedVelocity_ = still ? glm::vec3(0.0f) : physics_.GetLinearVelocity(e->body);
    rb.storedAngular_ = still ? glm::vec3(0.0f) : physics_.GetAngularVelocity(e->body);
  }
  physics_.DestroyBody(e->body);
  const std::uint32_t index = c.entry_;
  // The last entry fills the gap so the table stays dense. Removing index 1 of 4 moves entry 3 to
  // index 1; its collider and its body's user data must both learn the new index, or hits and
  // moves would reach the wrong object.
  if (index + 1 != entries_.size()) {
    entries_[index] = entries_.back();
    entries_[index].collider->entry_ = index;
    physics_.SetUserData(entries_[index].body, kSystemBody | index);
  }
  entries_.pop_back();
  ++changes_;
  c.body_ = BodyId{};
  c.entry_ = 0;
  c.system_ = nullptr;
}

void PhysicsSystem::Rebuild(Collider& c, const Rigidbody* leaving) {
  Detach(c);
  Attach(c, leaving);
}

void PhysicsSystem::Sync(Entry& e, std::uint64_t now) {
  if (Rigidbody* rb = e.rigidbody) {
    // The kind goes first because SetTransform treats kinematic bodies differently: an object
    // switched and moved in the same pass must be moved as its new kind.
    if (rb->isKinematic != e.kinematic) {
      physics_.SetKinematic(e.body, rb->isKinematic);
      e.kinematic = rb->isKinematic;
      ++changes_;
    }
    if (rb->mass != e.mass) {
      if (!physics_.SetMass(e.body, rb->mass))
        Log("physics: Rigidbody on '" + e.transform->gameObject().name + "' was given mass " +
            std::to_string(rb->mass) + "; kept the old one");
      // A refused mass such as 0 is recorded too, so it is logged once and not at every step.
      e.mass = rb->mass;
    }
  }
  const Transform& t = *e.transform;
  // A settled heap is mostly this: nothing set any placement since the last look.
  if (!t.ChangedSince(e.synced)) return;
  e.synced = now;
  // Copies in the heap are roots, whose world placement is read without matrices.
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  if (p != e.position || q != e.rotation) {
    physics_.SetTransform(e.body, p, q);
    e.position = p;
    e.rotation = q;
    ++changes_;
  }
  const float s = t.lossyScale();
  if (s != e.scale) {
    physics_.SetScale(e.body, s);
    e.scale = s;
    ++changes_;
  }
}

void PhysicsSystem::SyncTransforms() {
  if (entries_.empty()) return;
  const std::uint64_t now = entries_.front().transform->gameObject().world().placementClock();
  for (Entry& e : entries_) {
    // The look that finds nothing to do, here rather than in a call for every body at rest.
    const Rigidbody* rb = e.rigidbody;
    // This mirrors the conditions in Sync; a new field compared there must be added here as well,
    // or a change to it alone goes unnoticed.
    if ((rb && (rb->isKinematic != e.kinematic || rb->mass != e.mass)) || e.transform->ChangedSince(e.synced))
      Sync(e, now);
  }
}

void PhysicsSystem::PullMoved() {
  if (!physics_.MovedBodies().empty()) ++changes_;
  for (const MovedBody& m : physics_.MovedBodies()) {
    if (!(m.userData & kSystemBody)) continue;
    Entry& e = entries_[static_cast<std::size_t>(m.userData & ~kSystemBody)];
    Transform& t = *e.transform;
    if (!t.parent()) {
      t.SetLocalPosition(m.pose.position);
      t.SetLocalRotation(m.pose.rotation);
      // The next Sync may look at this object again because its placement was just set, but it
      // finds these values equal and sends nothing back.
      e.position = t.localPosition();
      e.rotation = t.localRotation();
    } else {
      t.SetPositionAndRotation(m.pose.position, m.pose.rotation);
      e.position = t.position();  // read back, so the round trip is not taken for a move
      e.rotation = t.rotation();
    }
  }
}

void PhysicsSystem::FixedStep(World&, float dt) {
  if (!warnedStep_ && std::fabs(dt - physics_.fixedStep()) > 1e-6f) {
    warnedStep_ = true;
    Log("physics: the world's fixed step is " + std::to_string(dt) + " s, physics steps " +
        std::to_string(physics_.fixedStep()) + " s each");
  }
  SyncTransforms();
  physics_.StepFixed();
  PullMoved();
}

std::optional<ObjectHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) const {
  std::optional<RayHit> hit = physics_.RayCast(origin, direction, maxDistance);
  if (!hit) return std::nullopt;
  ObjectHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  // A body made directly on physics() still gives a hit, but with null object and collider, so
  // RaycastObject returns an empty Ref for it.
  if (hit->userData & kSystemBody) {
    const Entry& e = entries_[static_cast<std::size_t>(hit->userData & ~kSystemBody)];
    out.collider = e.collider;
    out.object = &e.transform->gameObject();
  }
  return out;
}

Ref<GameObject> PhysicsSystem::RaycastObject(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance) const {
  std::optional<ObjectHit> hit = Raycast(origin, direction, maxDistance);
  return hit && hit->object ? hit->object->ref() : Ref<GameObject>();
}

}  // namespace wh

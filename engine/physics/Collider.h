// What every collider component shares: its body in the physics system. A collider has a
// body while it is enabled on an active object, and none otherwise: OnEnable makes the body
// (dynamic or kinematic if the object has an enabled Rigidbody, static if not) at the object's
// current placement and scale, OnDisable and OnDestroy take it away. So a disabled collider
// neither touches anything nor is hit by rays, and its object is not simulated at all.
//
// A copy made by Instantiate starts with no body and gets its own when it is enabled.
//
// The shape fields of the concrete colliders are read when the body is made; after changing
// them on a live collider, call Refresh().
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace wh {

class PhysicsSystem;

class Collider {
 public:
  Collider() = default;
  // The copy's body is made when the copy is enabled.
  Collider(const Collider& other) : raycastTarget(other.raycastTarget) {}
  Collider& operator=(const Collider&) = delete;
  virtual ~Collider();

  virtual Component& component() = 0;
  const Component& component() const { return const_cast<Collider*>(this)->component(); }
  // The shape at scale 1 in the object's own space; the object's scale is applied on top.
  virtual ColliderShape BuildShape() const = 0;

  // False: a tap's ray (and every other ray cast) passes through this collider to whatever lies
  // behind it, while bodies still bump into it. Read when the body is made (see Refresh).
  bool raycastTarget = true;

  bool hasBody() const { return body_.valid(); }
  BodyId body() const { return body_; }
  PhysicsSystem* system() const { return system_; }
  void Refresh();

 protected:
  void ColliderEnabled();
  void ColliderDisabled();

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyId body_;
  std::uint32_t entry_ = 0;  // index in the system's table while the body exists
};

// Base of the concrete colliders: a component whose enabled flag is the collider's.
template <class T>
class ColliderBehaviour : public Behaviour<T>, public Collider {
 public:
  Component& component() override { return *this; }
  void OnEnable() override { ColliderEnabled(); }
  void OnDisable() override { ColliderDisabled(); }
};

}  // namespace wh

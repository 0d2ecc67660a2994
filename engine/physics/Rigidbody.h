// A rigid body on a scene object. It moves the body of the object's collider: with an enabled
// Rigidbody that body is dynamic (or kinematic), without one it is static. One collider per
// rigid body: a second enabled collider on the object would get a second body.
// `isKinematic` and `mass` are read at every fixed step, so setting them takes effect at the
// next step (the methods below apply it at once); `drag` and `angularDrag` are read when the
// body is made.
//
// While the object has no enabled collider there is no body: impulses are ignored then, and a
// velocity set meanwhile is what the body starts with once its collider is enabled.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace wh {

class Collider;
class PhysicsSystem;

class Rigidbody : public Behaviour<Rigidbody> {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  static void Describe(TypeBuilder<Rigidbody>& t);

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // the copy starts at rest

  float mass = 1.0f;
  bool isKinematic = false;
  float drag = 0.05f;        // linear damping, per second
  float angularDrag = 0.2f;  // angular damping, per second

  // A kinematic body moves only with its object; the switch clears its velocity both ways.
  void SetKinematic(bool on);
  // An instant change of momentum, at the centre or at a world point. Ignored while kinematic.
  void AddImpulse(const glm::vec3& impulse);
  void AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  // The collider whose body this rigid body drives, after bringing that body up to date.
  Collider* SyncedCollider() const;

  glm::vec3 storedVelocity_{0.0f};
  glm::vec3 storedAngular_{0.0f};
};

}  // namespace wh

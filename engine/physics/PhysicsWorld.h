// The rigid-body world: bodies by handle, a fixed 0.02 s step, ray casts. Bullet does the
// work; nothing of it shows here, so the rest of the engine sees only glm types.
//
// Contents
//   BodyId          generational handle (a destroyed body's id is refused, never reused)
//   ColliderShape   box, sphere, convex hull (reduced to at most 48 points), compound
//   BodyDesc        what a new body is made of; the defaults suit toy blocks in a tray
//   PhysicsWorld    create/destroy, kinematic switch, impulses, enable/disable collider,
//                   teleport, stepping, the moved-bodies list, ray casts (which skip bodies
//                   made with rayTarget false)
//
// A disabled collider takes the body out of the simulation altogether: it neither touches
// anything nor is hit by rays, does not fall, and keeps its velocity for when it comes back.
// A kinematic body is moved only by SetTransform; the step turns that move into a velocity
// so it pushes the bodies in its way.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>

#include "engine/physics/ColliderShape.h"

namespace wh {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a body

  bool valid() const { return generation != 0; }
  explicit operator bool() const { return valid(); }
  bool operator==(const BodyId&) const = default;
};

enum class BodyKind { Dynamic, Kinematic, Static };

struct BodyMaterial {
  float friction = 0.6f;
  float restitution = 0.05f;
  float rollingFriction = 0.01f;  // stops spheres and round items rolling for ever
  float linearDamping = 0.05f;
  float angularDamping = 0.2f;
};

struct BodyDesc {
  ColliderShape shape;
  BodyKind kind = BodyKind::Dynamic;
  float mass = 1.0f;   // ignored for static bodies
  float scale = 1.0f;  // uniform; the collider is shape * scale
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  BodyMaterial material;
  bool colliderEnabled = true;
  // False for a body that only keeps things in place and must never catch a pointer's ray
  // (an invisible wall): ray casts pass through it, the simulation still sees it.
  bool rayTarget = true;
  std::uint64_t userData = 0;
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A dynamic body that the last step moved, with where it ended.
struct MovedBody {
  BodyId id;
  std::uint64_t userData = 0;
  Pose pose;
};

struct RayHit {
  BodyId body;
  std::uint64_t userData = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float fixedStep = 0.02f;
  int maxSubSteps = 5;  // Step() runs at most this many fixed steps; the rest of a long frame is dropped
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- bodies -------------------------------------------------------------------------------
  BodyId CreateBody(const BodyDesc& desc);
  BodyId CreateStaticBox(const glm::vec3& halfExtents, const glm::vec3& position,
                         const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  bool DestroyBody(BodyId id);
  bool IsAlive(BodyId id) const;
  int BodyCount() const;

  // Setters return false (and change nothing) for a dead or stale id.
  bool SetKinematic(BodyId id, bool kinematic);  // static bodies stay static
  bool IsKinematic(BodyId id) const;
  bool SetColliderEnabled(BodyId id, bool enabled);
  bool IsColliderEnabled(BodyId id) const;
  bool SetScale(BodyId id, float scale);  // rescales the collider and its inertia
  std::optional<float> GetScale(BodyId id) const;
  bool SetMass(BodyId id, float mass);
  bool SetMaterial(BodyId id, const BodyMaterial& material);
  bool SetUserData(BodyId id, std::uint64_t userData);
  std::optional<std::uint64_t> GetUserData(BodyId id) const;

  // Teleports a dynamic or static body (velocity kept); for a kinematic body it is the place
  // the body moves to during the next step.
  bool SetTransform(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  std::optional<Pose> GetTransform(BodyId id) const;

  // Only a dynamic body with its collider on takes impulses; it is woken by them.
  // relativePoint: where the impulse acts, as an offset from the body's origin in world axes.
  bool ApplyImpulse(BodyId id, const glm::vec3& impulse, const glm::vec3& relativePoint = glm::vec3(0.0f));
  bool SetLinearVelocity(BodyId id, const glm::vec3& velocity);
  bool SetAngularVelocity(BodyId id, const glm::vec3& velocity);
  glm::vec3 GetLinearVelocity(BodyId id) const;   // zero for a bad id
  glm::vec3 GetAngularVelocity(BodyId id) const;  // zero for a bad id
  bool Wake(BodyId id);
  bool IsSleeping(BodyId id) const;  // also true for a body out of the simulation

  // --- stepping -----------------------------------------------------------------------------
  // Adds dt to the time owed and runs as many whole fixed steps as fit (at most maxSubSteps).
  // Returns the number of steps run.
  int Step(float dt);
  void StepFixed();  // exactly one fixed step
  float fixedStep() const;
  void SetGravity(const glm::vec3& gravity);
  glm::vec3 gravity() const;

  // Dynamic bodies the last Step()/StepFixed() call moved, each once, with its final pose.
  // Sleeping bodies do not appear, so copying these back costs only what is awake.
  std::span<const MovedBody> MovedBodies() const;

  // --- queries ------------------------------------------------------------------------------
  // Nearest hit along the ray; bodies with their collider off or that are no ray target are
  // not seen.
  std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wh

// The physics system: the scene's colliders and rigid bodies on a PhysicsWorld.
//
// At every fixed step (World::Tick calls FixedStep before the frame's updates):
//   1. what game code changed since the last step goes to Bullet: moved or rescaled objects
//      (a kinematic body travels to its object's placement and pushes what is in the way, a
//      dynamic or static one is put there), a changed isKinematic or mass;
//   2. one fixed step;
//   3. the dynamic bodies that moved write their placement back to their objects. Sleeping
//      bodies are skipped, so a settled heap costs little.
//
// Add one to the world (world.AddSystem(std::make_unique<PhysicsSystem>())) before building a
// scene; colliders enabled in a world without one log it and do nothing.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace wh {

class Collider;
class Rigidbody;

struct ObjectHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(const PhysicsSettings& settings = {});
  ~PhysicsSystem() override;

  static PhysicsSystem* Of(const World& world);
  // Registers Rigidbody and the colliders for lookups by name (automation, saved scenes).
  static void RegisterTypes();

  void FixedStep(World& world, float dt) override;

  // Hands game-code changes to Bullet now instead of at the next step (a ray cast right after
  // moving something, say). FixedStep does this itself.
  void SyncTransforms();

  // Nearest collider along the ray, as of the last step (or SyncTransforms).
  std::optional<ObjectHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance = 1000.0f) const;
  Ref<GameObject> RaycastObject(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = 1000.0f) const;

  // Goes up whenever what a ray cast could see may have changed: a body added, removed, moved,
  // rescaled or switched between kinematic and dynamic, by game code or by a step. Two casts
  // of one ray with the same count between them find the same hit.
  std::uint64_t changes() const { return changes_; }

  PhysicsWorld& physics() { return physics_; }
  const PhysicsWorld& physics() const { return physics_; }
  int bodyCount() const { return static_cast<int>(entries_.size()); }

 private:
  friend class Collider;
  friend class Rigidbody;

  // One per collider with a body: what Bullet was last told, to spot what changed since.
  struct Entry {
    Collider* collider;
    Transform* transform;
    Rigidbody* rigidbody;  // null for a static collider
    BodyId body;
    glm::vec3 position;
    glm::quat rotation;
    float scale;
    float mass;
    bool kinematic;
    // The world's placement count when the transform was last compared with Bullet's pose:
    // while no transform on the way up has been set since, there is nothing to compare.
    std::uint64_t synced;
  };

  void Attach(Collider& c, const Rigidbody* leaving = nullptr);
  void Detach(Collider& c, bool keepVelocity = true);
  void Rebuild(Collider& c, const Rigidbody* leaving = nullptr);
  // `now`: the world's placementClock(), read once for a whole pass.
  void Sync(Entry& e, std::uint64_t now);
  void PullMoved();
  Entry* EntryOf(const Collider& c);

  PhysicsWorld physics_;
  std::vector<Entry> entries_;
  bool warnedStep_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace wh

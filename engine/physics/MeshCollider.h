// A mesh collider: the convex hull of a mesh's vertex positions (object space, before scale),
// simplified to at most kMaxHullPoints corners. Only convex hulls are supported: a heap of
// loose items needs nothing else, and Bullet's concave meshes cannot be dynamic.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace wh {

class MeshCollider : public ColliderBehaviour<MeshCollider> {
 public:
  static constexpr const char* kTypeName = "MeshCollider";
  static void Describe(TypeBuilder<MeshCollider>& t);

  std::vector<glm::vec3> points;

  void SetPoints(std::span<const glm::vec3> vertices) { points.assign(vertices.begin(), vertices.end()); }
  // Corners of the simplified hull (what the body is made of).
  std::span<const glm::vec3> hullPoints() const;

  ColliderShape BuildShape() const override;

 private:
  struct Hull {
    std::vector<glm::vec3> source;
    ColliderShape shape;
  };
  const Hull& CachedHull() const;
  // Shared by a template and its copies: a level's hundred copies of one item compute the
  // hull once, not once each.
  mutable std::shared_ptr<const Hull> hull_;
};

}  // namespace wh

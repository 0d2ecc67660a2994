// Collider shapes as the engine describes them, before Bullet sees them. A shape is given in
// the object's own space at scale 1; the body's uniform scale is applied on top.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

namespace wh {

struct CompoundChild;

struct ColliderShape {
  enum class Kind { Box, Sphere, ConvexHull, Compound };

  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};          // Box
  float radius = 0.5f;                  // Sphere
  std::vector<glm::vec3> points;        // ConvexHull, in the object's own space
  std::vector<CompoundChild> children;  // Compound

  static ColliderShape Box(const glm::vec3& halfExtents);
  static ColliderShape Sphere(float radius);
  static ColliderShape ConvexHull(std::span<const glm::vec3> points);
  static ColliderShape Compound(std::vector<CompoundChild> children);
};

struct CompoundChild {
  ColliderShape shape;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The most points a convex hull keeps; larger point sets are simplified to their outline.
inline constexpr int kMaxHullPoints = 48;

// The corners of the convex hull of `points` (interior and non-finite points dropped), at most
// kMaxHullPoints of them. ColliderShape::ConvexHull applies it already.
std::vector<glm::vec3> SimplifyHullPoints(std::span<const glm::vec3> points);

}  // namespace wh

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

namespace wh {

// The outline of a point set: interior points dropped, and when that still leaves more than
// the budget, the support points in Bullet's fixed set of 42 directions. Meshes handed to
// us have hundreds of vertices, and every contact query walks all hull points.
std::vector<glm::vec3> SimplifyHullPoints(std::span<const glm::vec3> in) {
  std::vector<glm::vec3> finite;
  finite.reserve(in.size());
  for (const glm::vec3& p : in)
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) finite.push_back(p);
  if (finite.size() < 4) return finite;  // a point, segment or triangle: nothing to simplify

  btConvexHullComputer computer;
  computer.compute(&finite[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(finite.size()), 0.0f,
                   0.0f);
  std::vector<glm::vec3> out;
  if (computer.vertices.size() == 0) return finite;  // flat set: the computer gives up, Bullet copes
  out.reserve(static_cast<size_t>(computer.vertices.size()));
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    out.emplace_back(v.x(), v.y(), v.z());
  }
  if (out.size() <= static_cast<size_t>(kMaxHullPoints)) return out;

  btConvexHullShape exact(&out[0].x, static_cast<int>(out.size()), static_cast<int>(sizeof(glm::vec3)));
  exact.setMargin(0.0f);  // support points must be the hull's own corners, not pushed outwards
  btShapeHull reduced(&exact);
  if (!reduced.buildHull(0.0f) || reduced.numVertices() < 4) {
    out.resize(static_cast<size_t>(kMaxHullPoints));  // cannot happen for a solid hull; stay in budget
    return out;
  }
  std::vector<glm::vec3> small;
  small.reserve(static_cast<size_t>(reduced.numVertices()));
  const btVector3* v = reduced.getVertexPointer();
  for (int i = 0; i < reduced.numVertices() && small.size() < static_cast<size_t>(kMaxHullPoints); ++i)
    small.emplace_back(v[i].x(), v[i].y(), v[i].z());
  return small;
}

ColliderShape ColliderShape::Box(const glm::vec3& halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

ColliderShape ColliderShape::Sphere(float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.radius = std::fabs(radius);
  return s;
}

ColliderShape ColliderShape::ConvexHull(std::span<const glm::vec3> points) {
  ColliderShape s;
  s.kind = Kind::ConvexHull;
  s.points = SimplifyHullPoints(points);
  return s;
}

ColliderShape ColliderShape::Compound(std::vector<CompoundChild> children) {
  ColliderShape s;
  s.kind = Kind::Compound;
  s.children = std::move(children);
  return s;
}

}  // namespace wh

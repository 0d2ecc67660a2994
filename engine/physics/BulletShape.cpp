/*
 * Turns a collider description into a tree of Bullet shapes and rescales it in place. Build
 * recurses through BuildNode, which returns each node's shape, records boxes, spheres and hulls in
 * leaves_ with their smallest half size, and parks compound children in owned_. SetScale works
 * from those unscaled sizes, so repeated calls do not build on each other.
 */
#include "engine/physics/BulletShape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace wh {
namespace {

constexpr float kMinHalf = 0.001f;
constexpr float kFallbackRadius = 0.05f;
constexpr int kMaxDepth = 8;

// Bullet's default margin (0.04) is as big as a small letter block at 0.4 scale: boxes would
// collapse and hulls would float a visible gap above the floor. Keep it a fraction of the part.
float MarginFor(float minHalfScaled, bool marginOutside) {
  // A part with half size 0.5 at scale 0.4 comes in as 0.2: a box gets 0.04, while a hull's 0.02
  // is cut to 0.01, because a hull's margin adds to its visible size.
  float m = marginOutside ? 0.1f * minHalfScaled : 0.2f * minHalfScaled;
  return std::clamp(m, 0.0005f, marginOutside ? 0.01f : 0.04f);
}

// Bullet's quaternion constructor takes w last, unlike glm's.
btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

}  // namespace

BulletShape BulletShape::Build(const ColliderShape& shape) {
  BulletShape out;
  out.root_ = out.BuildNode(shape, 0);
  if (!out.root_) {
    Log("physics: a collider could not be built (no hull points or an empty compound); using a small sphere");
    out.leaves_.clear();
    out.owned_.clear();
    out.root_ = std::make_unique<btSphereShape>(kFallbackRadius);
    // leaves_ must never be empty, since minHalfSize reads its front.
    out.leaves_.push_back({static_cast<btConvexInternalShape*>(out.root_.get()), kFallbackRadius, false});
  }
  // Replaces Bullet's default margins even for a shape that is never rescaled.
  out.SetScale(1.0f);
  return out;
}

std::unique_ptr<btCollisionShape> BulletShape::BuildNode(const ColliderShape& shape, int depth) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      glm::vec3 h = glm::max(glm::abs(shape.halfExtents), glm::vec3(kMinHalf));
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      leaves_.push_back({box.get(), std::min({h.x, h.y, h.z}), false});
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(std::fabs(shape.radius), kMinHalf);
      auto sphere = std::make_unique<btSphereShape>(r);
      leaves_.push_back({sphere.get(), r, false});
      return sphere;
    }
    case ColliderShape::Kind::ConvexHull: {
      const std::vector<glm::vec3> pts = shape.points.size() > static_cast<size_t>(kMaxHullPoints)
                                             ? SimplifyHullPoints(shape.points)
                                             : shape.points;
      if (pts.empty()) return nullptr;
      auto hull = std::make_unique<btConvexHullShape>(&pts[0].x, static_cast<int>(pts.size()),
                                                      static_cast<int>(sizeof(glm::vec3)));
      glm::vec3 lo = pts[0], hi = pts[0];
      for (const glm::vec3& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      glm::vec3 half = (hi - lo) * 0.5f;
      // A flat hull has a zero half size on one axis; the floor keeps it at 0.001.
      leaves_.push_back({hull.get(), std::max(std::min({half.x, half.y, half.z}), kMinHalf), true});
      return hull;
    }
    case ColliderShape::Kind::Compound: {
      // The root has depth 0, so a compound at depth 8 is refused, which bounds the recursion.
      if (shape.children.empty() || depth >= kMaxDepth) return nullptr;
      auto compound = std::make_unique<btCompoundShape>(shape.children.size() > 8);
      for (const CompoundChild& c : shape.children) {
        std::unique_ptr<btCollisionShape> child = BuildNode(c.shape, depth + 1);
        // A child that cannot be built is dropped and its siblings stay; the compound fails only
        // when none is left.
        if (!child) continue;
        compound->addChildShape(ToBt(c.position, glm::normalize(c.rotation)), child.get());
        // Bullet's compound keeps only a raw pointer to the child, so owned_ has to keep it alive.
        owned_.push_back(std::move(child));
      }
      if (compound->getNumChildShapes() == 0) return nullptr;
      return compound;
    }
  }
  return nullptr;
}

void BulletShape::SetScale(float scale) {
  scale_ = scale;
  // Margins first: scaling is what makes Bullet recompute the cached bounds (a compound's
  // too), and those include the margin.
  for (const Leaf& leaf : leaves_) {
    // Spheres are all margin; their radius follows the local scaling by itself.
    if (leaf.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) continue;
    leaf.shape->setMargin(MarginFor(leaf.minHalf * scale, leaf.marginOutside));
  }
  root_->setLocalScaling(btVector3(scale, scale, scale));
}

float BulletShape::minHalfSize() const {
  float m = leaves_.front().minHalf;
  for (const Leaf& leaf : leaves_) m = std::min(m, leaf.minHalf);
  // Leaves with half sizes 0.5 and 0.1 at scale 0.4 give 0.04.
  return m * scale_;
}

}  // namespace wh

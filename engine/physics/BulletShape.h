// Internal to the physics folder: turns a ColliderShape into Bullet shapes and keeps them
// scaled. Only PhysicsWorld.cpp (and the benchmark's bare-Bullet half) include this.
#pragma once
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/ColliderShape.h"

namespace wh {

class BulletShape {
 public:
  // Never fails: a shape that cannot be built (no hull points, an empty compound) becomes a
  // small sphere, and the developer log says so.
  static BulletShape Build(const ColliderShape& shape);

  btCollisionShape* root() const { return root_.get(); }
  // Uniform scale of the whole shape; margins follow so thin or small parts stay solid.
  void SetScale(float scale);
  // Half the thinnest extent of the smallest part, at the current scale (for CCD).
  float minHalfSize() const;

 private:
  struct Leaf {
    btConvexInternalShape* shape;
    float minHalf;       // at scale 1
    bool marginOutside;  // hulls grow by their margin; boxes keep their size
  };
  std::unique_ptr<btCollisionShape> BuildNode(const ColliderShape& shape, int depth);

  std::vector<std::unique_ptr<btCollisionShape>> owned_;  // compound children
  std::unique_ptr<btCollisionShape> root_;
  std::vector<Leaf> leaves_;
  float scale_ = 1.0f;
};

}  // namespace wh

// A sphere collider: `radius` and `center` in the object's own space before its scale.
#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace wh {

class SphereCollider : public ColliderBehaviour<SphereCollider> {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void Describe(TypeBuilder<SphereCollider>& t);

  float radius = 0.5f;
  glm::vec3 center{0.0f};

  ColliderShape BuildShape() const override;
};

}  // namespace wh

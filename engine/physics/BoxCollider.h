// A box collider: `size` is the full edge lengths and `center` the box's middle, both in the
// object's own space before its scale.
#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace wh {

class BoxCollider : public ColliderBehaviour<BoxCollider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void Describe(TypeBuilder<BoxCollider>& t);

  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};

  ColliderShape BuildShape() const override;
};

}  // namespace wh

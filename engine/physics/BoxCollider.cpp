/*
 * Registers the box's two fields and builds its shape from half extents, wrapping an off-centre
 * box in a one-child compound.
 */
#include "engine/physics/BoxCollider.h"

namespace wh {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size).Field("center", &BoxCollider::center);
}

ColliderShape BoxCollider::BuildShape() const {
  ColliderShape box = ColliderShape::Box(size * 0.5f);
  if (center == glm::vec3(0.0f)) return box;
  return ColliderShape::Compound({{box, center}});
}

}  // namespace wh

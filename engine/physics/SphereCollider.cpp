/*
 * Turns radius and centre into a collider shape; only an off-centre sphere is wrapped in a
 * compound, which carries the offset.
 */
#include "engine/physics/SphereCollider.h"

namespace wh {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius).Field("center", &SphereCollider::center);
}

ColliderShape SphereCollider::BuildShape() const {
  ColliderShape sphere = ColliderShape::Sphere(radius);
  if (center == glm::vec3(0.0f)) return sphere;
  return ColliderShape::Compound({{sphere, center}});
}

}  // namespace wh

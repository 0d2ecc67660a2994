#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wh {

// The points come from the content builders, not from editable data; nothing to name here.
void MeshCollider::Describe(TypeBuilder<MeshCollider>&) {}

const MeshCollider::Hull& MeshCollider::CachedHull() const {
  if (!hull_ || hull_->source != points) {
    auto h = std::make_shared<Hull>();
    h->source = points;
    h->shape = ColliderShape::ConvexHull(points);
    hull_ = std::move(h);
  }
  return *hull_;
}

std::span<const glm::vec3> MeshCollider::hullPoints() const {
  return CachedHull().shape.points;
}

ColliderShape MeshCollider::BuildShape() const {
  if (points.empty()) Log("physics: MeshCollider on '" + gameObject().name + "' has no points");
  return CachedHull().shape;
}

}  // namespace wh

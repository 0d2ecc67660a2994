// Placement of a scene object: local position, rotation (quaternion) and uniform scale relative
// to its parent, plus the ordered list of children. Euler angles are in degrees and are applied
// in the order Z, then X, then Y (q = qY * qX * qZ).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wh {

class GameObject;

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local placement.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& deg) {
    localRotation_ = QuatFromEuler(deg);
    Touch();
  }
  float localScale() const { return localScale_; }
  void SetLocalScale(float s) {
    localScale_ = s;
    Touch();
  }

  // World placement. A root's is its local one, read here without a call: most of what the
  // frame asks about (the copies in the heap) are roots.
  glm::vec3 position() const { return parent_ ? WorldPosition() : localPosition_; }
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const { return parent_ ? WorldRotation() : localRotation_; }
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& deg) { SetRotation(QuatFromEuler(deg)); }
  float lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // Rotates about the object's own axes by Euler angles (degrees).
  void Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays: keep the world placement (true) or the local values (false).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;  // true for itself too
  Transform* Find(std::string_view childPath) const;

  // Whether the world placement may have changed after `stamp`, a reading of the world's
  // placementClock(): true when this transform or one above it was set (or reparented) since.
  // A set to the same value counts too; what only moves a sibling does not.
  bool ChangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changed_ > stamp) return true;
    return false;
  }

 private:
  friend class World;
  void DetachFromParent();
  glm::vec3 WorldPosition() const;  // of a child
  glm::quat WorldRotation() const;
  void Touch();  // stamps changed_ with the world's next placement count

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float localScale_ = 1.0f;
  std::uint64_t changed_ = 0;
};

}  // namespace wh

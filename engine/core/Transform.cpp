/*
 * Places objects in a tree by local position, rotation and a single scale factor, and derives
 * world values by going up through the parents. The world setters here convert their argument into
 * the parent's space, so the parent link has to be in place before they run. Placement changes
 * take a new stamp from a clock held by the world, and a change of parent also lets the owner
 * refresh its active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace wh {

glm::quat QuatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: z, then x, then y. EulerFromQuat takes the same order apart,
  // so the two must change together.
  return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float deg) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. Values within a hair of a full
  // turn, such as 359.9996, snap to 0.
  float v = std::fmod(deg, 360.0f);
  if (v < 0.0f) v += 360.0f;
  if (v >= 359.9995f) v = 0.0f;
  if (std::fabs(v) < 0.0005f) v = 0.0f;
  return v;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
  // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the value slightly past 1, where asin would return NaN.
  const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees either way cos(x) almost vanishes, and the atan2 calls in this branch would
  // get little but rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Looking straight up or down: fold z into y.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Applied from right to left: scale, then rotation, then translation.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::WorldPosition() const {
  // Needs a parent, as parent_ is used without a test; WorldRotation has the same precondition.
  return parent_->TransformPoint(localPosition_);
}

void Transform::Touch() {
  // The clock is raised before it is stored, so a later change gets a higher stamp.
  changed_ = ++owner_->world_->placementClock_;
}

void Transform::SetPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

glm::quat Transform::WorldRotation() const {
  return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}


glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so making it its own parent is refused too.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  const bool wasActive = owner_->activeInHierarchy();
  // World values are read before detaching, because they depend on the old parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const float ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const float ps = parent_ ? parent_->lossyScale() : 1.0f;
    // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5; a parent scale of 0
    // cannot be divided by.
    localScale_ = ps != 0.0f ? ws / ps : ws;
  }
  Touch();
  // Comes after relinking, since the refresh reads the new parent's flag.
  owner_->OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Removal comes first, so the index counts places among the remaining siblings: in A, B, C,
  // moving A to 1 gives B, A, C.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // Each round consumes one name and takes the first child that matches; a miss sets cur to null
  // and ends the search. An empty path returns this transform, and "A/" gives the same result as
  // "A".
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace wh

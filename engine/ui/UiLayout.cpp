/*
 * Places a UI object by going down from its outermost canvas and applying PlaceChild once per
 * level, each step turning the parent's placement into the child's. PlaceObject gathers the chain
 * of parents afresh on each call, so its cost grows with depth; a walk over a whole tree can carry
 * the parent's placement along instead.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace wh {

namespace {
glm::vec2 Turn(const glm::vec2& v, float radians) {
  if (radians == 0.0f) return v;
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

UiPlacement DefaultRootPlacement() {
  UiPlacement p;
  p.local = {-Canvas::kReferenceSize.x * 0.5f, -Canvas::kReferenceSize.y * 0.5f, Canvas::kReferenceSize.x,
             Canvas::kReferenceSize.y};
  return p;
}
}  // namespace

glm::vec2 UiPlacement::ToCanvas(const glm::vec2& p) const {
  return origin + scale * Turn(p, rotation);
}

// The infinite point given for a zero scale lies outside any finite rectangle, so Contains is
// false for a collapsed object.
glm::vec2 UiPlacement::ToLocal(const glm::vec2& c) const {
  // A zero scale collapses the object to its pivot; nothing maps back into it.
  if (scale == 0.0f) return {INFINITY, INFINITY};
  return Turn(c - origin, -rotation) / scale;
}

Rect UiPlacement::WorldRect() const {
  return {origin.x + local.x * scale, origin.y + local.y * scale, local.w * scale, local.h * scale};
}

float PlanarAngle(const glm::quat& q) {
  // For a pure turn about z the angle comes straight from the quaternion, half of it being
  // atan2(z, w). With a tilt as well, the direction of the turned x axis within the plane is used.
  if (q.x == 0.0f && q.y == 0.0f) return 2.0f * std::atan2(q.z, q.w);
  const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

UiPlacement CanvasPlacement(const Canvas& canvas) {
  UiPlacement p;
  p.local = canvas.CanvasRect();
  return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child) {
  glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
  if (const auto* rt = ExactComponent<RectTransform>(child)) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  const Transform& t = child.transform();
  const Rect& in = parent.local;
  const glm::vec2 a0 = in.min() + anchorMin * in.size();
  const glm::vec2 a1 = in.min() + anchorMax * in.size();
  const glm::vec2 size = glm::max(a1 - a0 + sizeDelta, glm::vec2(0.0f));
  // In a parent 400 wide running from -200, anchors 0 and 0.5 give a0 = -200 and a1 = 0, so pivot
  // 0.5 puts the reference at -100.
  const glm::vec2 reference = a0 + (a1 - a0) * pivot;
  const glm::vec2 pivotInParent = reference + glm::vec2(t.localPosition());

  UiPlacement p;
  p.origin = parent.ToCanvas(pivotInParent);
  p.scale = parent.scale * t.localScale();
  p.rotation = parent.rotation + PlanarAngle(t.localRotation());
  p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return p;
}

UiPlacement PlaceObject(const GameObject& object) {
  // The chain from the outermost canvas (or the root) down to the object.
  std::vector<const GameObject*> chain;
  const GameObject* top = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Overwritten on the way up, so the outermost canvas wins and a canvas nested in it is placed
    // like any other child.
    if (t->gameObject().GetComponent<Canvas>()) top = &t->gameObject();
  }
  UiPlacement p;
  std::size_t i = chain.size();
  if (top) {
    while (chain[i - 1] != top) --i;
    p = CanvasPlacement(*top->GetComponent<Canvas>());
    // Steps past the canvas, which is already placed; objects above it in the chain have no
    // effect. Without a canvas the root stays in the chain and is placed inside the default
    // rectangle.
    --i;
  } else {
    p = DefaultRootPlacement();
  }
  while (i > 0) p = PlaceChild(p, *chain[--i]);
  return p;
}

UiPlacement PlaceParent(const GameObject& object) {
  if (const Transform* parent = object.transform().parent()) return PlaceObject(parent->gameObject());
  return DefaultRootPlacement();
}

}  // namespace wh

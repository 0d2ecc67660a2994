/*
 * Maps between window pixels and canvas units. Both conversions share the viewport centre and the
 * scale from pixelsPerUnit, so they undo each other as long as the viewport and referenceSize stay
 * the same.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace wh {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder).Field("referenceSize", &Canvas::referenceSize);
}

void Canvas::SetViewport(float x, float y, float w, float h) {
  viewport_ = {x, y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

float Canvas::pixelsPerUnit() const {
  if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
  // The smaller ratio lets the whole canvas fit: a 540 x 1200 viewport on 1080 x 1920 gives
  // min(0.5, 0.625) = 0.5.
  const float s = std::min(viewport_.z / referenceSize.x, viewport_.w / referenceSize.y);
  // A zero-sized window (minimised) must not turn every pointer position into infinity.
  return s > 0.0f ? s : 1.0f;
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& p) const {
  const float s = pixelsPerUnit();
  const glm::vec2 centre{viewport_.x + viewport_.z * 0.5f, viewport_.y + viewport_.w * 0.5f};
  // The y difference is reversed because window y runs down. At scale 0.5 in a 540 x 960 viewport
  // at the origin, pixel (270, 0) becomes (0, 960).
  return {(p.x - centre.x) / s, (centre.y - p.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& c) const {
  const float s = pixelsPerUnit();
  const glm::vec2 centre{viewport_.x + viewport_.z * 0.5f, viewport_.y + viewport_.w * 0.5f};
  return {centre.x + c.x * s, centre.y - c.y * s};
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  // Each canvas met on the way up replaces the last, which leaves the outermost.
  return found;
}

}  // namespace wh

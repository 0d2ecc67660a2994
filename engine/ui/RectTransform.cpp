/*
 * Holds a UI rectangle as anchors, pivot and sizeDelta, with its position kept in the Transform,
 * and converts between that form and canvas units. The reads in canvas units work the placement
 * out again through PlaceObject on each call, so a changed anchor or parent shows at the next
 * read. The setters solve for sizeDelta or the local position against the state at the time of the
 * call, so anchors and pivot have to be in place before sizes and offsets.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace wh {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property(
          "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
          [](RectTransform& r, const glm::vec2& p) { r.SetAnchoredPosition(p); })
      .Method("WorldRect", &RectTransform::WorldRectVec);
}

glm::vec4 RectTransform::WorldRectVec() {
  const Rect r = WorldRect();
  return {r.x, r.y, r.w, r.h};
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
  transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

// The span of the anchors times the parent's size, plus sizeDelta: anchors 0 to 1 in a 400 wide
// parent with sizeDelta -40 give 360. A negative sum becomes 0, the same rule PlaceChild uses.
glm::vec2 RectTransform::Size() const {
  const Rect parent = PlaceParent(gameObject()).local;
  return glm::max((anchorMax - anchorMin) * parent.size() + sizeDelta, glm::vec2(0.0f));
}

// Solves the sum in Size() for sizeDelta with the parent's present size. With anchors apart the
// object still grows and shrinks with its parent afterwards.
void RectTransform::SetSize(float w, float h) {
  const Rect parent = PlaceParent(gameObject()).local;
  sizeDelta = glm::vec2(w, h) - (anchorMax - anchorMin) * parent.size();
}

Rect RectTransform::LocalRect() const {
  return PlaceObject(gameObject()).local;
}
Rect RectTransform::WorldRect() const {
  return PlaceObject(gameObject()).WorldRect();
}
glm::vec2 RectTransform::WorldPivot() const {
  return PlaceObject(gameObject()).origin;
}
float RectTransform::WorldScale() const {
  return PlaceObject(gameObject()).scale;
}

glm::vec2 RectTransform::WorldCenter() const {
  const UiPlacement p = PlaceObject(gameObject());
  return p.ToCanvas(p.local.center());
}

bool RectTransform::ContainsCanvasPoint(const glm::vec2& c) const {
  return PlaceObject(gameObject()).Contains(c);
}

void RectTransform::SetCanvasPosition(const glm::vec2& canvasPoint) {
  // The pivot lands at parent.ToCanvas(reference + anchored); solve for the anchored position.
  const UiPlacement parent = PlaceParent(gameObject());
  const UiPlacement now = PlaceObject(gameObject());
  // Taking the anchored position off the pivot's present place in the parent leaves the anchor
  // reference point, without working it out from the anchors again.
  const glm::vec2 reference = parent.ToLocal(now.origin) - anchoredPosition();
  SetAnchoredPosition(parent.ToLocal(canvasPoint) - reference);
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta * pivot;
}
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

// Uses the current pivot, so a pivot changed later moves the rectangle. Offsets 10 and -30 give
// sizeDelta -40 and, with pivot 0.5, position 10 - 20 = -10.
void RectTransform::SetOffsets(const glm::vec2& lo, const glm::vec2& hi) {
  sizeDelta = hi - lo;
  SetAnchoredPosition(lo + sizeDelta * pivot);
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::StretchTop(float height, float left, float right) {
  SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // Has to come before SetOffsets, which places the object by its pivot: with height 200 the y
  // position is -200 + 200 * 1 = 0, the parent's top edge.
  pivot = {0.5f, 1.0f};
  SetOffsets({left, -height}, {-right, 0.0f});
}

void RectTransform::StretchBottom(float height, float left, float right) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  pivot = {0.5f, 0.0f};
  SetOffsets({left, 0.0f}, {-right, height});
}

}  // namespace wh

/*
 * Scrolls by comparing the canvas rectangles of viewport and content and shifting the content's
 * local y by the difference. The scroll position is not stored: it is derived from the two
 * rectangles, and both ways of moving work out a wanted bottom edge and leave the shift to
 * MoveContent.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace wh {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Property(
          "verticalNormalizedPosition", [](const ScrollRect& s) { return s.verticalNormalizedPosition(); },
          [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); });
}

Rect ScrollRect::ViewportRect() const {
  return PlaceObject(gameObject()).WorldRect();
}

float ScrollRect::ScrollableHeight() const {
  if (!content) return 0.0f;
  return std::max(0.0f, PlaceObject(*content).WorldRect().h - ViewportRect().h);
}

float ScrollRect::verticalNormalizedPosition() const {
  if (!content) return 1.0f;
  const Rect view = ViewportRect();
  const Rect c = PlaceObject(*content).WorldRect();
  const float hidden = c.h - view.h;
  if (hidden <= 0.0f) return 1.0f;
  // With the viewport's bottom at 0, the content's bottom at -300 and 400 units hidden, the
  // position is 300 / 400 = 0.75.
  return std::clamp((view.y - c.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (!content) return;
  // std::clamp lets NaN through, and it would end up in the content's position.
  if (std::isnan(position)) position = 0.0f;
  position = std::clamp(position, 0.0f, 1.0f);
  const Rect view = ViewportRect();
  const Rect c = PlaceObject(*content).WorldRect();
  const float hidden = c.h - view.h;
  const float wantBottom = hidden > 0.0f ? view.y - position * hidden : view.yMax() - c.h;
  MoveContent(wantBottom - c.y);
}

void ScrollRect::ScrollBy(float canvasUnits) {
  if (!content) return;
  const Rect view = ViewportRect();
  const Rect c = PlaceObject(*content).WorldRect();
  const float hidden = c.h - view.h;
  float bottom = c.y + canvasUnits;
  // The content's bottom may range from the viewport's bottom (position 0) down to `hidden`
  // below it (position 1).
  bottom = hidden > 0.0f ? std::clamp(bottom, view.y - hidden, view.y) : view.yMax() - c.h;
  MoveContent(bottom - c.y);
}

void ScrollRect::MoveContent(float canvasDeltaY) {
  if (canvasDeltaY == 0.0f || !content) return;
  // Canvas units to the units of the content's parent, where its position lives.
  const float parentScale = PlaceParent(*content).scale;
  // Under a parent scaled to 0 no local distance matches a canvas distance, and the division would
  // write an infinite position.
  if (parentScale == 0.0f) return;
  Transform& t = content->transform();
  glm::vec3 p = t.localPosition();
  p.y += canvasDeltaY / parentScale;
  t.SetLocalPosition(p);
}

void ScrollRect::LateUpdate() {
  // A move by 0 still applies the range check, and MoveContent leaves the Transform untouched when
  // the content is already in place.
  ScrollBy(0.0f);
}

}  // namespace wh

// A vertical scroll view. The ScrollRect's own object is the viewport: its rectangle clips
// everything below it (draws and hits), and `content` (usually its child, stretched across the
// top with StretchTop) slides up and down inside it when dragged.
//
// verticalNormalizedPosition is 1 with the content's top at the viewport's top and 0 with its
// bottom at the viewport's bottom; it stays within 0..1, so the content never leaves the view.
// Content no taller than the viewport rests with its top at the viewport's top (position 1).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace wh {

class ScrollRect : public Behaviour<ScrollRect> {
 public:
  static constexpr const char* kTypeName = "ScrollRect";
  static void Describe(TypeBuilder<ScrollRect>& t);

  Ref<GameObject> content;
  float scrollSensitivity = 60.0f;  // canvas units per wheel notch

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Moves the content up by `canvasUnits` (a finger dragged up by that much), within its range.
  void ScrollBy(float canvasUnits);
  // How far the content can move, in canvas units (0 when it fits).
  float ScrollableHeight() const;
  // The viewport in canvas units: the clip of everything below.
  Rect ViewportRect() const;

  // Sizes may change under the view (tiles added); keep the content inside its range.
  void LateUpdate() override;

 private:
  void MoveContent(float canvasDeltaY);
};

}  // namespace wh

// Where a UI object sits on its canvas. Every UI feature (rectangles, hit tests, the draw list,
// scroll views) places objects through these functions, so what is drawn is what is hit.
//
// An object's own space has its pivot at the origin and is measured in its own units; its
// placement maps that space onto the canvas by a turn, a uniform scale and a move:
//   canvas = origin + scale * Rotate(rotation) * local
// A child's pivot lands, in its parent's space, at the anchor reference point plus the
// anchored position (see RectTransform.h). The root canvas maps its space 1:1 onto the canvas.
// An object without a RectTransform behaves as one that stretches over its parent with a
// centred pivot, so a plain grouping object passes its parent's rectangle on to its children.
// An object outside every canvas is placed as if its root were on a default 1080 x 1920 canvas.
#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace wh {

class Canvas;
class GameObject;

struct UiPlacement {
  glm::vec2 origin{0.0f};  // the pivot, in canvas units
  float scale = 1.0f;      // own units to canvas units
  float rotation = 0.0f;   // radians, counter-clockwise, accumulated from the parents
  Rect local;              // the rectangle in its own space (the pivot at (0, 0))

  glm::vec2 ToCanvas(const glm::vec2& localPoint) const;
  glm::vec2 ToLocal(const glm::vec2& canvasPoint) const;
  // The rectangle in canvas units, before the turn (a turned object turns it about `origin`).
  Rect WorldRect() const;
  bool Contains(const glm::vec2& canvasPoint) const { return local.Contains(ToLocal(canvasPoint)); }
};

UiPlacement CanvasPlacement(const Canvas& canvas);
// `child` placed inside a parent whose placement is known (walks of whole trees use this).
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);
// `object` placed from its root canvas down.
UiPlacement PlaceObject(const GameObject& object);
// The rectangle an object's anchors refer to: its parent's own rectangle, in the parent's space.
UiPlacement PlaceParent(const GameObject& object);

// The turn about z of a rotation, in radians (what a UI object takes of its Transform's rotation).
float PlanarAngle(const glm::quat& q);

}  // namespace wh

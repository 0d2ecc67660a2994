// The rectangle of a UI object, laid out against its parent's rectangle.
//
//   anchorMin, anchorMax  fractions (0..1) of the parent's rectangle: the anchor rectangle.
//                         Equal anchors pin the object to one point of the parent; anchors
//                         apart stretch it with the parent.
//   sizeDelta             the object's size minus the anchor rectangle's size (with equal
//                         anchors, simply its size).
//   pivot                 the point of the object's own rectangle (0..1) that its position
//                         names and that scale and rotation keep in place.
//   anchored position     the Transform's localPosition x and y: the offset of the pivot from
//                         the anchor reference point, the point of the anchor rectangle at the
//                         pivot's fractions. With both anchors at the parent's centre (the
//                         default) that is the plain offset from the parent's centre, so a
//                         panel at local x 2000 rests off the canvas to the right.
//   scale, rotation       the Transform's localScale scales the rectangle (and everything in it)
//                         about the pivot; its turn about z turns it about the pivot.
//
// Positions and sizes are in the parent's units; WorldRect() is in canvas units after every
// parent's position, scale and turn.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace wh {

class RectTransform : public Behaviour<RectTransform> {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& t);

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& p);  // keeps localPosition z

  // The object's size in its parent's units (its anchor rectangle plus sizeDelta, never negative).
  glm::vec2 Size() const;
  // Sets sizeDelta so the object has this size with its current anchors.
  void SetSize(float w, float h);
  // The rectangle in the object's own space, the pivot at (0, 0).
  Rect LocalRect() const;
  // The rectangle in canvas units (before any turn, which happens about WorldPivot()).
  Rect WorldRect() const;
  glm::vec2 WorldPivot() const;
  float WorldScale() const;
  glm::vec2 WorldCenter() const;  // the centre of the rectangle, turn included
  bool ContainsCanvasPoint(const glm::vec2& canvasPoint) const;

  // Moves the object so its pivot lands on a canvas point (e.g. over a 3D object's screen spot).
  void SetCanvasPosition(const glm::vec2& canvasPoint);

  // Corners relative to the anchor rectangle's corners (lower left, upper right).
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax);

  // Helpers for the usual layouts.
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetAnchor(const glm::vec2& point) { SetAnchors(point, point); }
  // Stretch over the whole parent, inset by the given margins.
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
  // Stretch across the parent's width (insets left and right), pinned to its top edge with the
  // pivot on the top edge, `height` tall: the usual content of a vertical scroll view.
  void StretchTop(float height, float left = 0.0f, float right = 0.0f);
  // Stretch across the parent's width, pinned to its bottom edge (a bottom bar).
  void StretchBottom(float height, float left = 0.0f, float right = 0.0f);

 private:
  glm::vec4 WorldRectVec();  // x, y, w, h for automation
};

}  // namespace wh

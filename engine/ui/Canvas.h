// The root of a UI tree: a portrait reference canvas (1080 x 1920 units), origin at its centre,
// x right, y up, fitted into a viewport of the window that the host hands in (letterboxed, so
// it normally has the reference aspect). Its children lay out against the reference rectangle;
// the canvas object's own Transform is not used.
//
// Several canvases draw in order of sortOrder (lower first, ties in creation order) and are hit
// in the reverse order. A Canvas inside another canvas's tree is laid out and drawn as part of
// the outer one.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace wh {

class Canvas : public Behaviour<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static void Describe(TypeBuilder<Canvas>& t);

  static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

  int sortOrder = 0;
  glm::vec2 referenceSize = kReferenceSize;

  // The part of the window the canvas is shown in, in window pixels (origin top-left, y down).
  // A viewport of another aspect than the canvas fits the canvas inside it, centred.
  void SetViewport(float x, float y, float w, float h);
  glm::vec4 viewport() const { return viewport_; }
  // Window pixels per canvas unit.
  float pixelsPerUnit() const;

  glm::vec2 ScreenToCanvas(const glm::vec2& windowPixels) const;
  glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;

  // The reference rectangle in canvas units, centred on the origin.
  Rect CanvasRect() const {
    return {-referenceSize.x * 0.5f, -referenceSize.y * 0.5f, referenceSize.x, referenceSize.y};
  }

  // The canvas whose tree holds `object` (the outermost one), or null for an object outside
  // every canvas.
  static Canvas* RootOf(const GameObject& object);

 private:
  glm::vec4 viewport_{0.0f, 0.0f, kReferenceSize.x, kReferenceSize.y};
};

}  // namespace wh

// Lays its active children out in a grid of equal cells, row by row from the top, `columns` to a
// row, centred across its own width; its own height grows to hold every row, so that inside a
// scroll view's content the whole grid can be scrolled through. Layout runs in LateUpdate, or at
// once through LayoutNow (a caller that needs the cells' places this frame).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace wh {

class GridLayoutGroup : public Behaviour<GridLayoutGroup> {
 public:
  static constexpr const char* kTypeName = "GridLayoutGroup";
  static void Describe(TypeBuilder<GridLayoutGroup>& t);

  glm::vec2 cellSize{200.0f, 200.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  int columns = 1;  // below 1 counts as 1
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;

  void LayoutNow();
  void LateUpdate() override { LayoutNow(); }
};

}  // namespace wh

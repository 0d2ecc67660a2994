/*
 * Places the active children that have a RectTransform in rows, then sets the group's own height
 * from the number placed. It overwrites the anchor, pivot, size and position of those children on
 * each run, so values set on them by hand do not last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace wh {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("columns", &GridLayoutGroup::columns)
      .Field("paddingTop", &GridLayoutGroup::paddingTop)
      .Field("paddingBottom", &GridLayoutGroup::paddingBottom)
      .Method("LayoutNow", &GridLayoutGroup::LayoutNow);
}

void GridLayoutGroup::LayoutNow() {
  const int perRow = std::max(columns, 1);
  int index = 0;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    auto* rt = o.GetComponent<RectTransform>();
    // Skipped children do not advance index, so they leave no gap in the grid.
    if (!rt || !o.activeSelf()) continue;
    const int row = index / perRow, column = index % perRow;
    ++index;
    // Cells hang from the top edge, the row centred on the parent's middle.
    const float rowWidth =
        static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    rt->SetAnchor({0.5f, 1.0f});
    rt->pivot = {0.5f, 0.5f};
    rt->SetSize(cellSize.x, cellSize.y);
    // With 3 columns, 200-unit cells and spacing 10, the row is 620 wide and the centres lie at x
    // = -210, 0 and 210. A short last row still fills from the left.
    rt->SetAnchoredPosition(
        {-rowWidth / 2.0f + cellSize.x / 2.0f + static_cast<float>(column) * (cellSize.x + spacing.x),
         -paddingTop - cellSize.y / 2.0f - static_cast<float>(row) * (cellSize.y + spacing.y)});
  }
  if (auto* own = gameObject().GetComponent<RectTransform>()) {
    // Rounds up: 7 cells at 3 to a row make 3 rows, and none make 0, leaving just the padding as
    // height.
    const int rows = (index + perRow - 1) / perRow;
    const float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    own->SetSize(own->Size().x, height);
  }
}

}  // namespace wh

// The grid layout: cells row by row from the top, each row centred, inactive children skipped,
// and its own height grown to hold the rows (so a scroll view can reach the last one).
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

TEST(UiGrid, CellsFillRowsFromTheTopCentredAndTheGridGrowsToHoldThem) {
  UiFixture f;
  GameObject* view = f.Box("View", {0, 0}, {600, 300});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = f.Box("Content", {0, 0}, {0, 0}, view, false);
  content->GetComponent<RectTransform>()->StretchTop(300);
  scroll->content = content->ref();
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {20, 10};
  grid->columns = 3;
  grid->paddingTop = 5;
  grid->paddingBottom = 5;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 8; ++i)
    cells.push_back(
        f.Box("Cell" + std::to_string(i), {0, 0}, {1, 1}, content)->GetComponent<RectTransform>());
  cells[3]->gameObject().SetActive(false);  // an inactive child takes no cell
  grid->LayoutNow();
  struct Case {
    int cell;
    glm::vec2 at;
  };
  // Row width 3 * 100 + 2 * 20 = 340: columns at -120, 0, 120; rows at -45, -135, -225.
  for (const Case& c : {Case{0, {-120, -45}}, Case{1, {0, -45}}, Case{2, {120, -45}}, Case{4, {-120, -135}},
                        Case{5, {0, -135}}, Case{6, {120, -135}}, Case{7, {-120, -225}}}) {
    EXPECT_EQ(cells[c.cell]->anchoredPosition(), c.at) << c.cell;
    EXPECT_EQ(cells[c.cell]->Size(), glm::vec2(100, 80)) << c.cell;
  }
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Size().y, 5 + 3 * 80 + 2 * 10 + 5);
  EXPECT_FLOAT_EQ(scroll->ScrollableHeight(), 0.0f) << "270 units fit the 300 of the view";
  // One more row and the grid outgrows its view: the last row can be scrolled to.
  for (int i = 0; i < 3; ++i) f.Box("More" + std::to_string(i), {0, 0}, {1, 1}, content);
  grid->LayoutNow();
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->Size().y, 5 + 4 * 80 + 3 * 10 + 5);
  EXPECT_FLOAT_EQ(scroll->ScrollableHeight(), 360 - 300);
}

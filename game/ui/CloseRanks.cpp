/*
 * Restacks the shown rows from scratch on every call.
 */
#include "game/ui/CloseRanks.h"

#include "engine/ui/RectTransform.h"

void CloseRanks::Describe(wh::TypeBuilder<CloseRanks>& t) {
  t.Field("rows", &CloseRanks::rows).Field("top", &CloseRanks::top).Field("gap", &CloseRanks::gap);
}

void CloseRanks::Arrange() {
  float y = top;
  for (const auto& row : rows) {
    if (!row || !row->activeSelf()) continue;
    auto* rt = row->GetComponent<wh::RectTransform>();
    if (!rt) continue;
    const float h = rt->sizeDelta.y;
    // With top 100, gap 40 and height 80, y is set to 60 and the next row's edge to -20.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y - h * 0.5f});
    y -= h + gap;
  }
}

// Every copy's mesh is drawn twice a frame (the shadow map and the view), and a full heap holds
// a hundred copies, so the triangles a mesh may have are set by the size it is seen at: a copy
// covers about 60 pixels of the 540 x 960 window. Past these budgets a level-60 heap no longer
// draws in a frame on a software rasteriser.
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "game/content/ItemCatalog.h"

namespace {

constexpr std::size_t kItemBudget = 360;    // triangles of one item
constexpr std::size_t kLetterBudget = 300;  // triangles of the letter block
constexpr std::size_t kItemAverage = 260;   // over the catalogue

TEST(MeshBudget, EveryItemStaysWithinItsTriangles) {
  std::size_t total = 0;
  const int count = static_cast<int>(ItemCatalog().size());
  for (int i = 0; i < count; ++i) {
    const std::size_t triangles = BuildItemMesh(i).indices.size() / 3;
    total += triangles;
    EXPECT_LE(triangles, kItemBudget) << "item " << i << " (" << ItemCatalog()[static_cast<size_t>(i)].name << ")";
  }
  EXPECT_LE(total / static_cast<std::size_t>(count), kItemAverage);
}

TEST(MeshBudget, TheLetterBlockStaysWithinItsTriangles) {
  EXPECT_LE(BuildLetterMesh().indices.size() / 3, kLetterBudget);
}

}  // namespace

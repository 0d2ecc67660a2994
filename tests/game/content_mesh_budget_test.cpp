// Every copy's mesh is drawn twice a frame (the shadow map and the view), and a full heap holds a
// hundred copies, so the triangles a mesh may have are set by the size it is seen at: a copy
// covers about 80 pixels of the 540 x 960 window. The physics hull keeps the recipe's full mesh,
// so what is drawn must still match it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemCatalog.h"
#include "game/content/ItemShapes.h"

namespace {

// A level-60 heap (102 copies) then costs about 100,000 triangles a frame with its shadow.
constexpr std::size_t kItemAverage = 500;
constexpr std::size_t kLetterBudget = 300;

TEST(MeshBudget, TheCatalogueDrawsWithinItsTriangles) {
  std::size_t total = 0;
  for (int i = 0; i < static_cast<int>(ItemCatalog().size()); ++i)
    total += BuildItemMesh(i).indices.size() / 3;
  EXPECT_LE(total / ItemCatalog().size(), kItemAverage);
  EXPECT_LE(BuildLetterMesh().indices.size() / 3, kLetterBudget);
}

TEST(MeshBudget, TheDrawnMeshIsTheFullOneWithFewerSides) {
  std::size_t lean = 0, full = 0;
  for (int i = 0; i < static_cast<int>(ItemCatalog().size()); ++i) {
    const ItemDef& def = ItemCatalog()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(def.name);
    wh::MeshData drawn = def.build(), whole;
    {
      ItemShapes::FullDetail detail;
      whole = def.build();
    }
    wh::MeshBuilder::ComputeBounds(drawn);
    wh::MeshBuilder::ComputeBounds(whole);
    EXPECT_LE(drawn.indices.size(), whole.indices.size());
    lean += drawn.indices.size();
    full += whole.indices.size();
    // Same place and size as the hull, to a hair: a copy looks where it lies.
    const glm::vec3 size = whole.boundsMax - whole.boundsMin;
    const float extent = std::max({size.x, size.y, size.z});
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(drawn.boundsMin[a], whole.boundsMin[a], 0.02f * extent) << "axis " << a;
      EXPECT_NEAR(drawn.boundsMax[a], whole.boundsMax[a], 0.02f * extent) << "axis " << a;
    }
  }
  EXPECT_LT(lean * 10, full * 8) << "the drawn meshes should cost well under the full ones";
  // The hull is the full mesh, fitted as the drawn one is.
  const std::vector<glm::vec3> hull = BuildItemHullPoints(0);
  wh::MeshData whole;
  {
    ItemShapes::FullDetail detail;
    whole = ItemCatalog()[0].build();
  }
  EXPECT_EQ(hull.size(), whole.vertices.size());
  EXPECT_TRUE(BuildItemHullPoints(-1).empty());
}

}  // namespace

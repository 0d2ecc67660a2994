// Every copy's mesh is drawn twice a frame (the shadow map and the view), and a full heap holds a
// hundred copies, so the triangles a mesh may have are set by the size it is seen at: a copy
// covers about 80 pixels of the 540 x 960 window. The physics hull keeps the recipe's full mesh,
// so what is drawn must still match it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "support/MeshChecks.h"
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

// The shadow pass draws every copy again from a coarser mesh: it must cost well under the drawn
// one, lie where the drawn copy lies and hold about as much (round parts inscribed a little
// deeper in the full ones than the drawn copy's).
TEST(MeshBudget, EachShadowIsCastByACoarserCopyOfTheSameShape) {
  std::size_t drawnTotal = 0, casterTotal = 0;
  for (int i = 0; i < static_cast<int>(ItemCatalog().size()); ++i) {
    SCOPED_TRACE(ItemCatalog()[static_cast<std::size_t>(i)].name);
    ItemMeshes built = BuildItemMeshes(i);
    wh::MeshBuilder::ComputeBounds(built.mesh);
    wh::MeshBuilder::ComputeBounds(built.caster);
    ASSERT_GT(built.caster.indices.size(), 0u);
    EXPECT_LE(built.caster.indices.size(), built.mesh.indices.size());
    drawnTotal += built.mesh.indices.size();
    casterTotal += built.caster.indices.size();
    // Within the drawn copy's box to under two pixels (a pixel is 1/80 of the copy; the shadow
    // lookup's offset covers that), and at most four pixels in from it: the caster's two-pixel
    // chords, and the drawn copy's stretch to its collider's box.
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(built.caster.boundsMin[a], built.mesh.boundsMin[a] - 0.02f) << "axis " << a;
      EXPECT_LE(built.caster.boundsMin[a], built.mesh.boundsMin[a] + 0.05f) << "axis " << a;
      EXPECT_LE(built.caster.boundsMax[a], built.mesh.boundsMax[a] + 0.02f) << "axis " << a;
      EXPECT_GE(built.caster.boundsMax[a], built.mesh.boundsMax[a] - 0.05f) << "axis " << a;
    }
    const float drawnVolume = SignedVolume(built.mesh), casterVolume = SignedVolume(built.caster);
    ASSERT_GT(drawnVolume, 0.0f);
    // Round parts with fewer sides hold a little less; a cap without its bevel a little more.
    EXPECT_GT(casterVolume, 0.75f * drawnVolume);
    EXPECT_LT(casterVolume, 1.06f * drawnVolume);
  }
  EXPECT_LT(casterTotal * 10, drawnTotal * 8) << "the shadow meshes should cost well under the drawn ones";
  const wh::MeshData letter = BuildLetterMesh(), letterCaster = BuildLetterCaster();
  EXPECT_LT(letterCaster.indices.size(), letter.indices.size());
  EXPECT_NEAR(SignedVolume(letterCaster), SignedVolume(letter), 0.03f * SignedVolume(letter));
}

}  // namespace

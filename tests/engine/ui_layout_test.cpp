// Rectangles from anchors, pivot, size, position and scale; the window-to-canvas mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiLayout.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

namespace {

// Compares each component on its own with a small tolerance, as scaling and turning leave rounding
// errors; the label names the failing case.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

}  // namespace

TEST(UiLayout, WorldRectFromAnchorsPivotSizeAndScale) {
  // The parent: 400 x 200, pivot at canvas (100, 50), its own rectangle (-200, -100)..(200, 100).
  struct Case {
    // All rectangles are lower left corner plus size, with y pointing up.
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    float scale, parentScale;
    Rect want;
  };
  // Size is the anchor span times the parent's size plus sizeDelta. Stretched with insets: 400 -
  // 20 = 380 by 200 - 40 = 160, centred on (100, 50), so the corner is (-90, -30). In a parent at
  // half scale the offset shrinks too: the pivot lands at 100 + 40 * 0.5 = 120, and a width of 50
  // starts at 95. Where the insets exceed the parent, 400 - 500 is negative and the size stops at
  // 0.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, 1, 1, {50, 25, 100, 50}},
      {"pivot lower left, offset",
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {10, 20},
       1,
       1,
       {110, 70, 100, 50}},
      {"pinned to the lower left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       {0, 0},
       1,
       1,
       {-100, -50, 100, 50}},
      {"pinned right, pivot right",
       {1, .5f},
       {1, .5f},
       {1, .5f},
       {100, 50},
       {-10, 0},
       1,
       1,
       {190, 25, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, 1, 1, {-90, -30, 380, 160}},
      {"stretched along the top edge", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0}, 1, 1, {-100, 90, 400, 60}},
      {"scaled about a lower-left pivot",
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {0, 0},
       2,
       1,
       {100, 50, 200, 100}},
      {"scaled about an upper-right pivot",
       {.5f, .5f},
       {.5f, .5f},
       {1, 1},
       {100, 50},
       {0, 0},
       2,
       1,
       {-100, -50, 200, 100}},
      {"parent at half scale moves and shrinks",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {40, 0},
       1,
       .5f,
       {95, 37.5f, 50, 25}},
      {"stretched in a half-scale parent",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       1,
       .5f,
       {0, 0, 200, 100}},
      {"insets larger than the parent collapse to nothing",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-500, -500},
       {0, 0},
       1,
       1,
       {100, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so no scale or anchor carries over from the one before.
    UiFixture f;
    GameObject* parent = f.Box("Parent", {100, 50}, {400, 200});
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* child = f.Box("Child", c.position, c.sizeDelta, parent);
    auto* rt = child->GetComponent<RectTransform>();
    // The position was set while the anchors were still centred; it has to be kept as the offset
    // from the new ones. Pinned right, -10 is then counted from the parent's right edge at 300.
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    child->transform().SetLocalScale(c.scale);
    ExpectRect(rt->WorldRect(), c.want, c.what);
  }
}

TEST(UiLayout, SizeHelpersAndStretchSolveForTheRightFields) {
  UiFixture f;
  GameObject* parent = f.Box("Parent", {100, 50}, {400, 200});
  auto* rt = f.Box("Child", {0, 0}, {10, 10}, parent)->GetComponent<RectTransform>();

  rt->Stretch(10, 20, 30, 40);  // left, bottom, right, top
  // The margins leave 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140, starting at (-100 + 10, -50 +
  // 20).
  ExpectRect(rt->WorldRect(), {100 - 190, 50 - 80, 360, 140}, "stretch with margins");
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  // offsetMax is measured from the parent's upper right corner, so margins that point inwards come
  // out negative.
  EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));

  rt->SetSize(300, 100);  // with stretched anchors that is a negative sizeDelta
  // The anchors already span 400 x 200, so reaching 300 x 100 takes -100 on each axis.
  EXPECT_EQ(rt->sizeDelta, glm::vec2(-100, -100));
  EXPECT_EQ(rt->Size(), glm::vec2(300, 100));

  rt->StretchTop(60, 5, 5);
  // Margins of 5 on both sides leave 390 of the 400, and the strip hangs from the parent's top
  // edge at y = 150.
  ExpectRect(rt->WorldRect(), {100 - 195, 150 - 60, 390, 60}, "top strip");
  rt->StretchBottom(30);
  ExpectRect(rt->WorldRect(), {-100, -50, 400, 30}, "bottom strip");
}

TEST(UiLayout, SetCanvasPositionLandsThePivotUnderScaledAndTurnedParents) {
  UiFixture f;
  GameObject* parent = f.Box("Parent", {100, 50}, {400, 200});
  parent->transform().SetLocalScale(0.5f);
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  auto* rt = f.Box("Child", {0, 0}, {40, 40}, parent)->GetComponent<RectTransform>();
  // Anchor and pivot are both off centre, so a mistake in the order of scaling and turning would
  // move the result.
  rt->SetAnchor({1, 1});
  rt->pivot = {0, 0};

  // Turned a quarter to the left: the parent's +x runs up the canvas.
  rt->SetAnchoredPosition({0, 0});
  // The parent's upper right corner is (200, 100) from its centre. Half scale makes that (100,
  // 50), and the quarter turn makes it (-50, 100), which lands at (50, 150).
  const glm::vec2 corner = rt->WorldPivot();
  EXPECT_NEAR(corner.x, 100 - 0.5f * 100, 1e-3f);
  EXPECT_NEAR(corner.y, 50 + 0.5f * 200, 1e-3f);

  // The reverse path: a canvas point has to be taken back through the parent's turn and scale, and
  // then the anchor, to find the position to store.
  rt->SetCanvasPosition({-300, 400});
  EXPECT_NEAR(rt->WorldPivot().x, -300, 1e-3f);
  EXPECT_NEAR(rt->WorldPivot().y, 400, 1e-3f);
  // At half scale the child is 20 x 20 and covers -320 to -300 by 400 to 420, so a point 5 to the
  // right of the pivot misses it.
  EXPECT_TRUE(rt->ContainsCanvasPoint({-300 - 5, 400 + 5})) << "turned: the child extends up and to the left";
  EXPECT_FALSE(rt->ContainsCanvasPoint({-300 + 5, 400 + 5}));
}

TEST(UiLayout, ObjectsWithoutRectTransformPassTheParentRectOn) {
  UiFixture f;
  GameObject* panel = f.Box("Panel", {200, 0}, {300, 300});
  GameObject* group = f.world.CreateObject("Group", panel);  // no RectTransform
  auto* rt = f.Box("Item", {0, 0}, {50, 50}, group)->GetComponent<RectTransform>();
  rt->SetAnchor({0, 0});
  // The panel's lower left corner is (200 - 150, -150), and the 50 x 50 item is centred on it.
  ExpectRect(rt->WorldRect(), {50 - 25, -150 - 25, 50, 50},
             "anchored to the panel's corner through the group");
}

TEST(UiLayout, ScreenAndCanvasMapThroughTheLetterboxedViewport) {
  UiFixture f;  // viewport (100, 20) 540 x 960: two canvas units per pixel
  struct Case {
    glm::vec2 screen, canvas;
  };
  // The viewport's centre, (100 + 270, 20 + 480), is the canvas origin. Window y runs down and
  // canvas y up, so 48 pixels up from the centre is +96 units.
  for (const Case& c : {Case{{370, 500}, {0, 0}}, Case{{100, 20}, {-540, 960}}, Case{{640, 980}, {540, -960}},
                        Case{{370 + 27, 500 - 48}, {54, 96}}}) {
    const glm::vec2 got = f.canvas->ScreenToCanvas(c.screen);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
    // The same pair is mapped back, so the two functions must be exact inverses, flip of y
    // included.
    const glm::vec2 back = f.canvas->CanvasToScreen(c.canvas);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(f.canvas->pixelsPerUnit(), 0.5f);
  // A canvas made after the viewport was set gets it at the next frame.
  auto* later = f.world.CreateObject("Later")->AddComponent<Canvas>();
  f.world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(later->pixelsPerUnit(), 0.5f);
}

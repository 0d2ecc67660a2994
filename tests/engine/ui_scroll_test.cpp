// The vertical scroll view: position clamp and content offset, drags, the wheel, and its clip.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

namespace {

// A 400 x 400 view at the canvas centre (canvas y -200..200) holding a 1000 tall content
// strip pinned to its top: 600 units of it are hidden at any time.
struct ScrollFixture : UiFixture {
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;

  explicit ScrollFixture(float contentHeight = 1000.0f) {
    view = Box("View", {0, 0}, {400, 400});
    scroll = view->AddComponent<ScrollRect>();
    content = Box("Content", {0, 0}, {0, 0}, view, false);
    content->GetComponent<RectTransform>()->StretchTop(contentHeight);
    scroll->content = content->ref();
  }
  float contentY() const { return content->transform().localPosition().y; }
};

}  // namespace

TEST(UiScroll, NormalizedPositionIsClampedAndPlacesTheContent) {
  struct Case {
    float set, position, contentY;
  };
  for (const Case& c : {Case{1.0f, 1.0f, 0.0f}, Case{0.0f, 0.0f, 600.0f}, Case{0.5f, 0.5f, 300.0f},
                        Case{0.25f, 0.25f, 450.0f}, Case{1.7f, 1.0f, 0.0f}, Case{-0.2f, 0.0f, 600.0f},
                        Case{NAN, 0.0f, 600.0f}}) {
    ScrollFixture f;
    f.scroll->SetVerticalNormalizedPosition(0.6f);  // start somewhere else
    f.scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), c.position, 1e-4f) << "set " << c.set;
    EXPECT_NEAR(f.contentY(), c.contentY, 1e-3f) << "set " << c.set;
  }
  ScrollFixture f;
  f.scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(f.content->GetComponent<RectTransform>()->WorldRect().y, -200.0f, 1e-3f)
      << "at 0 the content's bottom sits on the view's bottom";
  EXPECT_FLOAT_EQ(f.scroll->ScrollableHeight(), 600.0f);
}

TEST(UiScroll, ContentShorterThanTheViewStaysAtTheTop) {
  ScrollFixture f(300.0f);
  f.scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(f.contentY(), 0.0f);
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.0f);
  f.scroll->ScrollBy(120.0f);
  EXPECT_FLOAT_EQ(f.contentY(), 0.0f);
}

TEST(UiScroll, ScrollByWorksInTheContentParentsUnits) {
  ScrollFixture f;
  f.view->transform().SetLocalScale(0.5f);  // on the canvas: a 200 tall view, 300 hidden
  f.scroll->ScrollBy(50.0f);
  EXPECT_NEAR(f.contentY(), 100.0f, 1e-3f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f - 50.0f / 300.0f, 1e-4f);
  f.scroll->ScrollBy(-1000.0f);
  EXPECT_FLOAT_EQ(f.contentY(), 0.0f) << "clamped at the top";
}

TEST(UiScroll, DraggingAListItemScrollsAndIsNoClick) {
  ScrollFixture f;
  std::vector<std::string> clicks;
  // Content-local (0, -100): on the canvas at (0, 100).
  Button* item = f.MakeButton("Day1", {0, 400}, {300, 100}, &clicks, f.content);
  f.Down({0, 100});
  f.Move({0, 104});  // 2 window pixels: still a tap
  EXPECT_FLOAT_EQ(f.contentY(), 0.0f);
  EXPECT_TRUE(item->pressed());
  f.Move({0, 250});
  EXPECT_NEAR(f.contentY(), 150.0f, 1e-3f) << "the content follows the finger from where it went down";
  EXPECT_FALSE(item->pressed()) << "a drag drops the pressed look";
  f.Move({0, 5000});
  EXPECT_NEAR(f.contentY(), 600.0f, 1e-3f) << "clamped at the bottom end";
  f.Up({0, 5000});
  EXPECT_TRUE(clicks.empty());

  f.scroll->SetVerticalNormalizedPosition(1.0f);
  f.Tap({0, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Day1"})) << "a short press is still a tap";

  f.ui->Scroll(f.Screen({0, 0}), -1.0f);
  EXPECT_NEAR(f.contentY(), f.scroll->scrollSensitivity, 1e-3f) << "a wheel notch down shows what is below";
}

TEST(UiScroll, ItemsOutsideTheViewAreNotHit) {
  ScrollFixture f;
  GameObject* far = f.Box("Day7", {0, -400}, {300, 100}, f.content);  // canvas y -700, below the view
  GameObject* outside = f.Box("Beside", {0, -700}, {300, 100});       // same spot, not in the view
  outside->transform().SetAsFirstSibling();                           // drawn first: under the view's content
  EXPECT_EQ(f.Hit({0, -700}), outside) << "the clipped item does not catch the pointer";
  f.scroll->SetVerticalNormalizedPosition(0.0f);  // content up by 600: the item at canvas y -100
  EXPECT_EQ(f.Hit({0, -100}), far);
}

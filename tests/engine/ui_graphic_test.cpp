// A graphic class that the UI has never heard of: a prize wheel of coloured wedges, defined only
// here. Deriving from Graphic is all it takes to be drawn in draw order and to take a click; a
// turned one is drawn turned about its centre and is hit where it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

namespace {

// Four quarter quads in four colours, filling its rectangle; catches the pointer when asked.
class TestWheel : public Behaviour<TestWheel>, public Graphic {
 public:
  static constexpr const char* kTypeName = "TestWheel";
  static void Describe(TypeBuilder<TestWheel>&) {}
  bool catches = true;
  int clicks = 0;

  bool CatchesPointer() const override { return catches; }
  void AppendDrawItems(const UiDrawContext& ctx, std::vector<UiDrawItem>& out) const override {
    const Rect& r = ctx.placement.local;
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const glm::vec4 colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
      UiDrawItem item = ctx.Item(UiDrawKind::Quad, {r.x + (i % 2) * hw, r.y + (i / 2) * hh, hw, hh});
      item.colour = colours[i] * ctx.tint;
      out.push_back(std::move(item));
    }
  }
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

std::vector<std::uint64_t> Owners(const std::vector<UiDrawItem>& items) {
  std::vector<std::uint64_t> ids;
  for (const UiDrawItem& i : items) ids.push_back(i.objectId);
  return ids;
}

}  // namespace

TEST(UiGraphic, ANewGraphicClassIsDrawnInOrderAndTakesAClick) {
  UiFixture f;
  GameObject* below = f.Box("Below", {0, 0}, {800, 800});
  GameObject* wheelObject = f.Box("Wheel", {0, 0}, {400, 400}, nullptr, false);
  auto* wheel = wheelObject->AddComponent<TestWheel>();
  GameObject* label = f.Box("Label", {0, 0}, {100, 50}, wheelObject, false);
  label->AddComponent<Text>()->text = "SPIN";

  const std::vector<UiDrawItem> items = BuildDrawList(f.world);
  const std::uint64_t b = below->id(), w = wheelObject->id(), l = label->id();
  EXPECT_EQ(Owners(items), (std::vector<std::uint64_t>{b, w, w, w, w, l}));
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[1].rect, (Rect{-200, -200, 200, 200}));
  EXPECT_EQ(items[4].rect, (Rect{0, 0, 200, 200}));
  EXPECT_EQ(items[4].colour, (glm::vec4{1, 1, 0, 1}));

  // Over the image below it, the wheel is hit; its own hook hears the click.
  EXPECT_EQ(f.Hit({150, 150}), wheelObject);
  EXPECT_EQ(f.Hit({300, 300}), below);
  f.Tap({150, 150});
  EXPECT_EQ(wheel->clicks, 1);

  // Disabled, it neither draws nor catches; not catching, it still draws.
  wheel->SetEnabled(false);
  EXPECT_EQ(Owners(BuildDrawList(f.world)), (std::vector<std::uint64_t>{b, l}));
  EXPECT_EQ(f.Hit({150, 150}), below);
  wheel->SetEnabled(true);
  wheel->catches = false;
  EXPECT_EQ(BuildDrawList(f.world).size(), 6u);
  EXPECT_EQ(f.Hit({150, 150}), below);
}

TEST(UiGraphic, ATurnedGraphicIsDrawnAndHitTurnedAboutItsCentre) {
  UiFixture f;
  // A bar 400 wide and 40 high, turned a quarter: it stands upright.
  GameObject* bar = f.Box("Bar", {100, 0}, {400, 40}, nullptr, false);
  bar->AddComponent<TestWheel>();
  bar->transform().SetLocalRotation(QuatFromEuler({0.0f, 0.0f, 90.0f}));

  const std::vector<UiDrawItem> items = BuildDrawList(f.world);
  ASSERT_EQ(items.size(), 4u);
  for (const UiDrawItem& i : items) {
    EXPECT_NEAR(i.rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(i.pivot.x, 100.0f, 1e-3f);
    EXPECT_NEAR(i.pivot.y, 0.0f, 1e-3f);
  }
  struct Probe {
    glm::vec2 at;
    bool hit;
  };
  const Probe probes[] = {
      {{100, 0}, true},  {{100, 180}, true}, {{100, -180}, true}, {{115, 150}, true},
      {{250, 0}, false}, {{-50, 0}, false},  {{100, 230}, false}, {{130, 0}, false},
  };
  for (const Probe& p : probes) EXPECT_EQ(f.Hit(p.at) == bar, p.hit) << "at " << p.at.x << ", " << p.at.y;
}

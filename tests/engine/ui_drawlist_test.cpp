// The draw list: order, clipping, colours through groups and buttons, and what each graphic adds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

namespace {

// Keeps the order and any repeats of the list. Each owner must still exist in the world, since its
// id is looked up again here.
std::vector<std::string> Names(const World& w, const std::vector<UiDrawItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(w.FindById(i.objectId)->name);
  return out;
}

// Returns the first item the object owns, or null if it drew nothing. The pointer leads into the
// caller's vector, so it is good only until that vector is changed or rebuilt.
const UiDrawItem* ItemOf(const std::vector<UiDrawItem>& items, const GameObject* o) {
  for (const auto& i : items)
    if (i.objectId == o->id()) return &i;
  return nullptr;
}

// Builds an opaque white sprite, four bytes to a pixel. The default border of zero leaves nothing
// to slice.
std::shared_ptr<Sprite> MakeSprite(int w, int h, glm::vec4 border = glm::vec4(0.0f)) {
  auto s = std::make_shared<Sprite>();
  s->name = "test";
  s->width = w;
  s->height = h;
  s->rgba.assign(static_cast<size_t>(w * h * 4), 255);
  s->border = border;
  return s;
}

}  // namespace

TEST(UiDrawList, OrderIsCanvasSortOrderThenDepthFirstSiblings) {
  UiFixture f;
  GameObject* top = f.world.CreateObject("TopCanvas");  // made first, drawn last
  top->AddComponent<Canvas>()->sortOrder = 2;
  f.Box("Banner", {0, 0}, {100, 100}, top);
  GameObject* a = f.Box("A", {0, 0}, {100, 100});
  f.Box("A1", {0, 0}, {50, 50}, a);
  f.Box("A2", {0, 0}, {50, 50}, a);
  GameObject* b = f.Box("B", {0, 0}, {100, 100});

  EXPECT_EQ(Names(f.world, BuildDrawList(f.world)),
            (std::vector<std::string>{"A", "A1", "A2", "B", "Banner"}));
  // Reordering moves the whole subtree: A1 and A2 still follow A, now after B.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(Names(f.world, BuildDrawList(f.world)),
            (std::vector<std::string>{"B", "A", "A1", "A2", "Banner"}));
  // Two ways to vanish: deactivating A also takes its children out, while B stays active and loses
  // only its image component.
  a->SetActive(false);
  b->GetComponent<UiImage>()->SetEnabled(false);
  EXPECT_EQ(Names(f.world, BuildDrawList(f.world)), (std::vector<std::string>{"Banner"}));
  top->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(BuildDrawList(f.world).empty());
}

TEST(UiDrawList, ScrollViewsClipWhatIsInsideThem) {
  UiFixture f;
  // Centred on the canvas, the view covers -200 to 200 on both axes.
  GameObject* view = f.Box("View", {0, 0}, {400, 400});
  view->AddComponent<ScrollRect>();
  // Spans 50 to 250 in y, so its top 50 units lie above the outer view.
  GameObject* inner = f.Box("Inner", {0, 150}, {400, 200}, view);
  inner->AddComponent<ScrollRect>();
  f.Box("Inside", {0, -100}, {100, 100}, view);
  f.Box("Straddling", {0, 200}, {100, 100}, view);
  // Spans -650 to -550 in y, wholly below the view, so it gets no item at all. Outside sits at the
  // same place without a view above it and is kept, which shows that clipping, not position,
  // removes this one.
  f.Box("Gone", {0, -600}, {100, 100}, view);
  f.Box("InInner", {0, 0}, {100, 100}, inner);
  f.Box("Outside", {0, -600}, {100, 100});

  const auto items = BuildDrawList(f.world);
  EXPECT_EQ(Names(f.world, items),
            (std::vector<std::string>{"View", "Inner", "InInner", "Inside", "Straddling", "Outside"}));
  const Rect viewRect{-200, -200, 400, 400};
  EXPECT_FALSE(ItemOf(items, view)->clip.has_value()) << "a view does not clip itself";
  EXPECT_EQ(*ItemOf(items, f.world.FindByName("Inside")[0])->clip, viewRect);
  // An item that is only partly inside stays in the list and carries the view's whole rectangle as
  // its clip.
  EXPECT_EQ(*ItemOf(items, f.world.FindByName("Straddling")[0])->clip, viewRect);
  // The inner view's 50 to 250 cut by the outer view's -200 to 200 leaves 50 to 200, hence a
  // height of 150.
  EXPECT_EQ(*ItemOf(items, f.world.FindByName("InInner")[0])->clip, (Rect{-200, 50, 400, 150}))
      << "nested views intersect: the inner view reaches above the outer one";
  EXPECT_FALSE(ItemOf(items, f.world.FindByName("Outside")[0])->clip.has_value());
}

TEST(UiDrawList, ColoursCarryGroupAlphaAndTheButtonLook) {
  UiFixture f;
  // Panel and Inner have no image and add no item, yet their group alphas still reach what is
  // below them.
  GameObject* panel = f.Box("Panel", {0, 0}, {800, 800}, nullptr, false);
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = f.Box("Inner", {0, 0}, {600, 600}, panel, false);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* faded = f.Box("Faded", {0, 300}, {100, 100}, inner);
  // The two nested groups multiply to 0.5 * 0.5 = 0.25, so an alpha of 0.8 ends as 0.2, while the
  // green of 0.5 must come through unchanged.
  faded->GetComponent<UiImage>()->color = {1, 0.5f, 1, 0.8f};

  Button* locked = f.MakeButton("Locked", {-200, 0}, {200, 100}, nullptr);
  locked->interactable = false;
  GameObject* label = f.Box("Label", {0, 0}, {200, 100}, &locked->gameObject(), false);
  label->AddComponent<Text>()->text = "Next";
  Button* tint = f.MakeButton("Tint", {200, 0}, {200, 100}, nullptr);
  Button* squeeze = f.MakeButton("Squeeze", {200, -300}, {200, 100}, nullptr);
  squeeze->transition = ButtonTransition::Scale;
  // Moving the pivot to the lower left corner makes (200, -300) that corner, so the button covers
  // 200 to 400 by -300 to -200. The points pressed and released below rely on this.
  squeeze->gameObject().GetComponent<RectTransform>()->pivot = {0, 0};

  auto items = BuildDrawList(f.world);
  const glm::vec4 fadedColour = ItemOf(items, faded)->colour;
  EXPECT_FLOAT_EQ(fadedColour.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(fadedColour.g, 0.5f) << "groups touch alpha only";
  EXPECT_EQ(ItemOf(items, &locked->gameObject())->colour, locked->disabledColor);
  EXPECT_EQ(ItemOf(items, label)->colour, locked->disabledColor) << "the label greys out with its button";
  EXPECT_EQ(ItemOf(items, &tint->gameObject())->colour, glm::vec4(1.0f));

  f.Down({200, 0});
  // The list is a snapshot, so it has to be built again to show the pressed look.
  items = BuildDrawList(f.world);
  EXPECT_EQ(ItemOf(items, &tint->gameObject())->colour, tint->pressedColor);
  f.Up({200, 0});

  f.Down({250, -280});
  items = BuildDrawList(f.world);
  // Pressed, the button is drawn at 0.95 of its size: 200 x 100 becomes 190 x 95, and the corner
  // that holds the pivot stays put.
  const Rect drawn = ItemOf(items, &squeeze->gameObject())->rect;
  EXPECT_NEAR(drawn.x, 200, 1e-3f) << "shrinks about its pivot";
  EXPECT_NEAR(drawn.y, -300, 1e-3f);
  EXPECT_NEAR(drawn.w, 190, 1e-3f);
  EXPECT_NEAR(drawn.h, 95, 1e-3f);
  EXPECT_EQ(squeeze->gameObject().GetComponent<RectTransform>()->WorldRect(), (Rect{200, -300, 200, 100}))
      << "the press look changes no layout";
  // The shrunk button ends at x = 390, so 398 is outside what is drawn but inside the layout
  // rectangle that ends at 400. Hit testing goes by the layout.
  EXPECT_EQ(f.Hit({398, -205}), &squeeze->gameObject()) << "a release at the unshrunk edge still lands";
  f.Up({398, -205});
  // The temporary list lives until the end of the full expression, long enough to read the width
  // through the pointer into it.
  EXPECT_NEAR(ItemOf(BuildDrawList(f.world), &squeeze->gameObject())->rect.w, 200, 1e-3f);
}

TEST(UiDrawList, EachGraphicAddsItsKindOfItem) {
  UiFixture f;
  auto panelSprite = MakeSprite(64, 64, {12, 10, 12, 14});
  // Scale 2 about the centre turns 300 x 120 into 600 x 240, so the lower left corner is at (-300,
  // 600 - 120).
  GameObject* sliced = f.Box("Sliced", {0, 600}, {300, 120});
  sliced->transform().SetLocalScale(2.0f);
  sliced->GetComponent<UiImage>()->sprite = panelSprite;
  sliced->GetComponent<UiImage>()->type = ImageType::Sliced;
  GameObject* borderless = f.Box("Borderless", {0, 300}, {100, 100});
  borderless->GetComponent<UiImage>()->sprite = MakeSprite(8, 8);
  borderless->GetComponent<UiImage>()->type = ImageType::Sliced;
  // The ring has no sprite, and a filled image still gives its item without one.
  GameObject* ring = f.Box("Ring", {0, 0}, {200, 200});
  auto* ringImage = ring->GetComponent<UiImage>();
  ringImage->type = ImageType::Filled;
  ringImage->fillMethod = FillMethod::Radial360;
  ringImage->fillOrigin = FillOrigin::Top;
  // Each fill setting is checked again on the item below, since the item has to carry them all to
  // whatever draws it.
  ringImage->fillClockwise = false;
  ringImage->fillAmount = 0.25f;
  GameObject* empty = f.Box("EmptyBar", {0, -100}, {200, 20});
  empty->GetComponent<UiImage>()->type = ImageType::Filled;
  // A filled image with nothing filled gives no item, like the fully transparent image and the
  // empty text further down.
  empty->GetComponent<UiImage>()->fillAmount = 0.0f;
  GameObject* icon = f.Box("Icon", {300, 0}, {200, 200});
  // A 2:1 sprite in a 200 x 200 box keeps the full width and takes half the height, centred: y
  // runs from -50 to 50.
  icon->GetComponent<UiImage>()->sprite = MakeSprite(100, 50);
  icon->GetComponent<UiImage>()->preserveAspect = true;
  GameObject* hidden = f.Box("Hidden", {-300, 0}, {100, 100});
  hidden->GetComponent<UiImage>()->color.a = 0.0f;
  GameObject* view = f.Box("Render", {0, -400}, {400, 300}, nullptr, false);
  auto* raw = view->AddComponent<RawImage>();
  raw->textureId = 42;
  raw->uvRect = {0.25f, 0, 0.5f, 1};
  GameObject* caption = f.Box("Caption", {0, -700}, {600, 100}, nullptr, false);
  // The scale reaches both the box, 600 x 100 to 900 x 150, and the font size, 40 to 60.
  caption->transform().SetLocalScale(1.5f);
  auto* text = caption->AddComponent<Text>();
  text->text = "LEVEL <color=#FFD700>7</color>";
  text->fontSize = 40;
  text->alignment = TextAnchor::UpperLeft;
  text->outline = true;
  f.Box("Blank", {0, -800}, {600, 100}, nullptr, false)->AddComponent<Text>();

  const auto items = BuildDrawList(f.world);
  // EmptyBar, Hidden and Blank are absent; the rest keep the order in which they were created.
  EXPECT_EQ(Names(f.world, items),
            (std::vector<std::string>{"Sliced", "Borderless", "Ring", "Icon", "Render", "Caption"}));

  const UiDrawItem& s = *ItemOf(items, sliced);
  EXPECT_EQ(s.kind, UiDrawKind::Sliced);
  EXPECT_EQ(s.border, glm::vec4(24, 20, 24, 28)) << "borders in canvas units at the object's scale";
  EXPECT_EQ(s.sprite, panelSprite);
  EXPECT_EQ(s.rect, (Rect{-300, 480, 600, 240}));
  EXPECT_EQ(ItemOf(items, borderless)->kind, UiDrawKind::Quad)
      << "a sprite without borders has nothing to slice";

  const UiDrawItem& r = *ItemOf(items, ring);
  EXPECT_EQ(r.kind, UiDrawKind::Fill);
  EXPECT_FLOAT_EQ(r.fillAmount, 0.25f);
  EXPECT_EQ(r.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(r.fillOrigin, FillOrigin::Top);
  EXPECT_FALSE(r.fillClockwise);

  EXPECT_EQ(ItemOf(items, icon)->rect, (Rect{200, -50, 200, 100}))
      << "preserveAspect fits 2:1 into the square";

  const UiDrawItem& v = *ItemOf(items, view);
  EXPECT_EQ(v.texture, 42u);
  EXPECT_EQ(v.uv, (Rect{0.25f, 0, 0.5f, 1}));
  EXPECT_EQ(v.sprite, nullptr);

  const UiDrawItem& t = *ItemOf(items, caption);
  EXPECT_EQ(t.kind, UiDrawKind::Text);
  // The colour tags pass through as written; building the list does not interpret them.
  EXPECT_EQ(t.text, "LEVEL <color=#FFD700>7</color>");
  EXPECT_FLOAT_EQ(t.textStyle.fontSize, 60.0f) << "font size at the object's scale";
  EXPECT_EQ(t.textStyle.alignment, TextAnchor::UpperLeft);
  EXPECT_TRUE(t.textStyle.outline);
  EXPECT_EQ(t.rect, (Rect{-450, -775, 900, 150}));
}

TEST(UiDrawList, FillAmountIsClampedOnEverySet) {
  UiFixture f;
  auto* image = f.Box("Bar", {0, 0}, {100, 10})->GetComponent<UiImage>();
  // The field can be written by plain assignment or by name through its type information, and both
  // ways must clamp.
  const FieldInfo* field = UiImage::StaticType().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  struct Case {
    float set, want;
  };
  // NaN compares false with everything, so a plain min and max could let it through; it has to end
  // as 0.
  for (const Case& c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f},
                        Case{NAN, 0.0f}, Case{INFINITY, 1.0f}}) {
    // Starting from 0.5, which no case expects, exposes a set that was silently ignored.
    image->fillAmount = 0.5f;
    image->fillAmount = c.set;
    EXPECT_FLOAT_EQ(image->fillAmount, c.want) << "assigned " << c.set;
    // JSON has no numbers for NaN or infinity, so those cases go through direct assignment only.
    if (std::isfinite(c.set)) {
      image->fillAmount = 0.5f;
      EXPECT_EQ(field->set(image, Json(c.set)), "");
      EXPECT_FLOAT_EQ(image->fillAmount, c.want) << "set by name to " << c.set;
      EXPECT_FLOAT_EQ(field->get(image).get<float>(), c.want);
    }
  }
}

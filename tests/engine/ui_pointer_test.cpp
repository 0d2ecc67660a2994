// Hit tests, clicks, the pointer hooks and the automation's programmatic click.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

using namespace wh;
using wh::test::UiFixture;

namespace {

// Borrowed, not owned: it points at a vector local to the test that wants the notes. Null means
// probes record nothing, so tests that leave it alone are unaffected.
std::vector<std::string>* g_hooks = nullptr;

// Notes every UI pointer hook it receives, with its object's name and the canvas position.
class PointerProbe : public Behaviour<PointerProbe> {
 public:
  static constexpr const char* kTypeName = "PointerProbe";
  static void Describe(TypeBuilder<PointerProbe>&) {}
  glm::vec2 lastCanvas{0.0f};
  void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }

 private:
  // The position is stored even when no list is attached. Entries read as object name, dot, hook,
  // for example "Icon.Down", so one shared list shows both who was called and in what order.
  void Note(const char* what, const PointerEvent& e) {
    lastCanvas = e.canvas;
    if (g_hooks) g_hooks->push_back(gameObject().name + "." + what);
  }
};

}  // namespace

TEST(UiPointer, HitFollowsSiblingOrderAndSkipsWhatCannotCatchThePointer) {
  UiFixture f;
  GameObject* a = f.Box("A", {0, 0}, {200, 200});
  GameObject* b = f.Box("B", {50, 0}, {200, 200});
  GameObject* label = f.Box("Label", {0, 0}, {300, 300}, nullptr, false);
  label->AddComponent<Text>()->text = "over both";  // texts let the pointer through by default

  // Boxes are placed by their centre, so A covers x -100..100 and B x -50..150. They overlap at 0,
  // while -90 belongs to A alone and 130 to B alone.
  EXPECT_EQ(f.Hit({0, 0}), b) << "the later sibling draws on top";
  EXPECT_EQ(f.Hit({-90, 0}), a) << "outside B, inside A";
  EXPECT_EQ(f.Hit({130, 0}), b);
  EXPECT_EQ(f.Hit({-400, 0}), nullptr);

  // From here B is taken out of the hit test in one way at a time and restored before the next, so
  // each check has a single cause. The group added last stays and keeps B transparent for the rest
  // of the test.
  b->SetActive(false);
  EXPECT_EQ(f.Hit({0, 0}), a) << "inactive objects are not hit";
  b->SetActive(true);
  b->GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(f.Hit({0, 0}), a) << "an image that is not a raycast target lets the pointer through";
  b->GetComponent<UiImage>()->raycastTarget = true;
  b->GetComponent<UiImage>()->SetEnabled(false);
  EXPECT_EQ(f.Hit({0, 0}), a) << "a disabled image is not hit";
  b->GetComponent<UiImage>()->SetEnabled(true);
  b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(f.Hit({0, 0}), a) << "a group that blocks no raycasts lets the pointer through";

  // The label is the last sibling and its 300 x 300 box covers the origin, so opting in is enough
  // to put it ahead of A and B.
  label->GetComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(f.Hit({0, 0}), label);
  EXPECT_TRUE(f.ui->IsPointerOverUI(f.Screen({0, 0})));
  EXPECT_FALSE(f.ui->IsPointerOverUI(f.Screen({-500, 900})));
}

TEST(UiPointer, ChildrenAboveParentsAndAnInactiveParentHidesItsChildren) {
  UiFixture f;
  GameObject* panel = f.Box("Panel", {0, 0}, {600, 600});
  GameObject* icon = f.Box("Icon", {0, 0}, {100, 100}, panel);
  // Spans 200..300 on both axes, inside the panel's -300..300, so the two compete at (250, 250).
  // The point (200, 0) misses both this box and the icon and leaves only the panel.
  GameObject* later = f.Box("Later", {250, 250}, {100, 100});
  EXPECT_EQ(f.Hit({0, 0}), icon);
  EXPECT_EQ(f.Hit({200, 0}), panel);
  EXPECT_EQ(f.Hit({250, 250}), later) << "a later sibling of the panel is above the panel's children";
  panel->SetActive(false);
  // Both the panel and its icon covered the origin. The icon's own active flag was never touched,
  // so a null hit shows that the parent's state counts for it too.
  EXPECT_EQ(f.Hit({0, 0}), nullptr);
}

TEST(UiPointer, MoveToFrontChangesTheHit) {
  UiFixture f;
  std::vector<std::string> clicks;
  Button* win = f.MakeButton("WinPopup", {0, 0}, {500, 500}, &clicks);
  // Created after the popup and large enough to cover it, so it takes the first tap. Both buttons
  // write to the same list, which therefore shows the order in which they were reached.
  f.MakeButton("Leaves", {0, 0}, {1080, 1920}, &clicks);
  f.Tap({0, 0});
  win->transform().SetAsLastSibling();
  f.Tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Leaves", "WinPopup"}));
}

TEST(UiPointer, HigherSortOrderCanvasIsHitFirst) {
  UiFixture f;
  GameObject* front = f.world.CreateObject("Front");
  front->AddComponent<Canvas>()->sortOrder = 5;
  f.ui->SetViewport(100, 20, 540, 960);
  // Same place and size as the box below, so only the sort order of their canvases can decide
  // between them.
  GameObject* overlay = f.Box("Overlay", {0, 0}, {100, 100}, front);
  f.Box("Behind", {0, 0}, {100, 100});  // created later, on the sort order 0 canvas
  EXPECT_EQ(f.Hit({0, 0}), overlay);
  // Now below the other canvas's 0, so the same point must stop resolving to the overlay.
  front->GetComponent<Canvas>()->sortOrder = -1;
  EXPECT_NE(f.Hit({0, 0}), overlay);
}

TEST(UiPointer, AClickIsPressAndReleaseOnTheSameButton) {
  // One gesture per row: press at down, pass through moves, release at up. The clicks field lists
  // the buttons expected to fire, and an empty list means that none may.
  struct Case {
    const char* what;
    glm::vec2 down;
    std::vector<glm::vec2> moves;
    glm::vec2 up;
    std::vector<std::string> clicks;
  };
  // A at x -200, B at x +200, each 200 wide; A has an icon child at its centre.
  const Case cases[] = {
      {"press and release on A", {-200, 0}, {}, {-200, 0}, {"A"}},
      {"press on A, release on B", {-200, 0}, {}, {200, 0}, {}},
      {"press on B, release on A", {200, 0}, {}, {-250, 0}, {}},
      {"press on A, release on nothing", {-200, 0}, {}, {0, 0}, {}},
      {"press on nothing, release on A", {0, 0}, {}, {-200, 0}, {}},
      {"press on A's icon, release on A's face", {-200, 0}, {}, {-280, 50}, {"A"}},
      {"wander onto B and back", {-200, 0}, {{200, 0}, {-190, 10}}, {-190, 10}, {"A"}},
  };
  // Each row gets its own fixture and list, so no press or click carries over from the row before.
  for (const Case& c : cases) {
    UiFixture f;
    std::vector<std::string> clicks;
    Button* a = f.MakeButton("A", {-200, 0}, {200, 200}, &clicks);
    f.MakeButton("B", {200, 0}, {200, 200}, &clicks);
    // The child sits at A's centre and covers canvas x -230..-170, so a press at (-200, 0) lands
    // on the icon and not on A itself. The release at (-280, 50) is on A's bare face, so a click
    // there needs both points to resolve to the same button.
    f.Box("Icon", {0, 0}, {60, 60}, &a->gameObject());
    f.Down(c.down);
    for (glm::vec2 m : c.moves) f.Move(m);
    f.Up(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST(UiPointer, InteractableAtPressAndReleaseAndTheLookFollows) {
  UiFixture f;
  std::vector<std::string> clicks;
  Button* b = f.MakeButton("Next", {0, 0}, {200, 100}, &clicks);

  b->interactable = false;
  f.Tap({0, 0});
  EXPECT_TRUE(clicks.empty()) << "locked button";

  // The lock is still on at the press and is lifted only before the release, so the state at
  // release alone cannot make a click.
  f.Down({0, 0});
  b->interactable = true;
  f.Up({0, 0});
  EXPECT_TRUE(clicks.empty()) << "pressed while locked: unlocking before the release is no click";

  f.Down({0, 0});
  EXPECT_TRUE(b->pressed());
  b->interactable = false;
  f.Up({0, 0});
  EXPECT_TRUE(clicks.empty()) << "locked between press and release";
  // The pressed look must end with the release even though the click was refused.
  EXPECT_FALSE(b->pressed());

  b->interactable = true;
  // The button's own flag was just set back to true, so the lock seen here comes from the group
  // alone.
  b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(b->IsInteractable()) << "a group that is not interactable locks its buttons";
  f.Tap({0, 0});
  EXPECT_TRUE(clicks.empty());
  b->gameObject().GetComponent<CanvasGroup>()->interactable = true;
  f.Tap({0, 0});
  // The list was never cleared, so the single entry also confirms that none of the earlier taps in
  // this test got through.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Next"}));
}

TEST(UiPointer, BoundHandlerReceivesItsEditorSetText) {
  UiFixture f;
  std::vector<std::string> got;
  auto handler = [&got](const std::string& name) { got.push_back(name); };
  Button* home = f.MakeButton("HomeBtn", {-200, 0}, {150, 150}, nullptr);
  Button* next = f.MakeButton("NextBtn", {200, 0}, {150, 150}, nullptr);
  // The text given with the listener is what the handler receives, not the object's name: "Home"
  // here, while the object is called "HomeBtn".
  home->onClick.AddListener(handler, "Home");
  next->onClick.AddListener(handler, "NextLevel");
  // Counts only the second listener on NextBtn, which is tapped twice below, hence 2. The tap on
  // HomeBtn must not reach it.
  int plain = 0;
  next->onClick.AddListener([&plain] { ++plain; });

  f.Tap({200, 0});
  f.Tap({-200, 0});
  f.Tap({200, 0});
  EXPECT_EQ(got, (std::vector<std::string>{"NextLevel", "Home", "NextLevel"}));
  EXPECT_EQ(plain, 2) << "listeners run in the order they were added, all of them";
}

TEST(UiPointer, HooksGoToTheHitObjectAndBubbleToItsButton) {
  UiFixture f;
  std::vector<std::string> hooks;
  g_hooks = &hooks;
  // The canvas object has a probe too, yet no entry of its own appears in the expected lists:
  // bubbling ends at the button and does not climb to the root.
  f.canvasObject->AddComponent<PointerProbe>();
  Button* b = f.MakeButton("Btn", {100, 0}, {300, 300}, nullptr);
  b->gameObject().AddComponent<PointerProbe>();
  GameObject* icon = f.Box("Icon", {0, 0}, {100, 100}, &b->gameObject());
  auto* iconProbe = icon->AddComponent<PointerProbe>();

  // The icon is centred at (100, 0), so this point is (10, -20) from its centre. The hooks must
  // report the canvas position (110, -20), not that offset.
  f.Tap({110, -20});
  EXPECT_EQ(hooks, (std::vector<std::string>{"Icon.Down", "Btn.Down", "Icon.Up", "Btn.Up", "Icon.Click",
                                             "Btn.Click"}));
  EXPECT_NEAR(iconProbe->lastCanvas.x, 110, 0.01f);
  EXPECT_NEAR(iconProbe->lastCanvas.y, -20, 0.01f);

  hooks.clear();
  f.Down({110, -20});
  // The button covers x -50..250 and y -150..150, so this release is well outside it. Up still
  // reaches the icon and the button, but Click is left out.
  f.Up({-200, 600});
  EXPECT_EQ(hooks, (std::vector<std::string>{"Icon.Down", "Btn.Down", "Icon.Up", "Btn.Up"}))
      << "the release goes to what was pressed; no click elsewhere";
  // The vector is about to go out of scope, and a probe in a later test would otherwise write
  // through a dangling pointer.
  g_hooks = nullptr;
}

TEST(UiPointer, ProgrammaticClickRefusesWhatAFingerCouldNotTap) {
  // The setup is a plain function pointer, so the lambdas in the table cannot capture; they get
  // the fixture and the button as arguments. The errorHas text is only a part of the message to
  // look for, not the whole of it.
  struct Case {
    const char* what;
    void (*setup)(UiFixture&, Button*);
    std::string errorHas;  // empty: the click goes through
  };
  const Case cases[] = {
      {"visible and interactable", [](UiFixture&, Button*) {}, ""},
      {"inactive", [](UiFixture&, Button* b) { b->gameObject().SetActive(false); }, "is inactive"},
      {"parent inactive",
       [](UiFixture& f, Button* b) {
         // The button's own active flag stays true in this row; only the parent is switched off,
         // and the refusal must read the same as for the button itself.
         GameObject* panel = f.Box("Panel", {0, 0}, {10, 10}, nullptr, false);
         b->transform().SetParent(&panel->transform(), false);
         panel->SetActive(false);
       },
       "is inactive"},
      {"resting off screen at x 2000",
       [](UiFixture&, Button* b) {
         b->transform().SetLocalPosition({2000, 0, 0});
       },
       "off screen"},
      {"covered by a later sibling",
       [](UiFixture& f, Button*) {
         // Much smaller than the 200 x 100 button and placed over its centre. The click is refused
         // although the button's edges stay bare.
         f.Box("Overlay", {0, 0}, {50, 50});
       },
       "covered by 'Canvas/Overlay'"},
      {"under an overlay that lets the pointer through",
       [](UiFixture& f, Button*) {
         // Same box as in the row above, but its group blocks no raycasts, so the button beneath
         // is reached.
         f.Box("Fade", {0, 0}, {50, 50})->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       ""},
      {"not interactable", [](UiFixture&, Button* b) { b->interactable = false; }, "not interactable"},
      {"nothing catches the pointer",
       [](UiFixture&, Button* b) { b->gameObject().GetComponent<UiImage>()->raycastTarget = false; },
       "nothing that catches the pointer"},
      {"scrolled out of its view",
       [](UiFixture& f, Button* b) {
         // The view covers canvas y 200..400. With a local y of -300 the button's centre comes to
         // canvas y 0, so it spans -50..50 and lies wholly outside the view.
         GameObject* view = f.Box("View", {0, 300}, {400, 200});
         view->AddComponent<ScrollRect>();
         b->transform().SetParent(&view->transform(), false);
         b->transform().SetLocalPosition({0, -300, 0});  // on screen, below the view's bottom edge
       },
       "scrolled out of its view"},
  };
  for (const Case& c : cases) {
    UiFixture f;
    std::vector<std::string> clicks;
    Button* b = f.MakeButton("Play", {0, 0}, {200, 100}, &clicks);
    c.setup(f, b);
    const std::string err = f.ui->ProgrammaticClick(b);
    // Success needs both an empty error and exactly one delivered click; a refusal needs the
    // expected reason and no click at all.
    if (c.errorHas.empty()) {
      EXPECT_EQ(err, "") << c.what;
      EXPECT_EQ(clicks, (std::vector<std::string>{"Play"})) << c.what;
    } else {
      EXPECT_NE(err.find(c.errorHas), std::string::npos) << c.what << ": got '" << err << "'";
      EXPECT_TRUE(clicks.empty()) << c.what << ": a refused tap delivers nothing";
    }
  }
  UiFixture f;
  EXPECT_FALSE(f.ui->ProgrammaticClick(nullptr).empty());
}

TEST(UiPointer, AClickHandlerThatThrowsDisablesOnlyItsButton) {
  UiFixture f;
  std::vector<std::string> clicks;
  // The extra level makes the logged path 'Canvas/Panel/Broken', so the message is checked for the
  // full path and not just the object's name.
  GameObject* panel = f.world.CreateObject("Panel", f.canvasObject);
  Button* broken = f.MakeButton("Broken", {-200, 0}, {200, 200}, nullptr, panel);
  broken->onClick.AddListener([] { throw std::runtime_error("no such level"); });
  f.MakeButton("Fine", {200, 0}, {200, 200}, &clicks, panel);
  // Taken before the tap, so that only lines logged from here on are searched.
  const std::size_t since = LogLineCount();

  ASSERT_NO_THROW(f.Tap({-200, 0}));
  EXPECT_FALSE(broken->enabled());
  std::vector<std::string> faults;
  for (const std::string& l : LogLines(since))
    if (l.find("failed in") != std::string::npos) faults.push_back(l);
  // An assertion that stops the test, because the next check reads faults[0] and would be out of
  // range on an empty list.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0],
            "Button on 'Canvas/Panel/Broken' failed in OnPointerClick: no such level; "
            "the component is disabled");
  // Its sibling is tapped after the fault, which shows that the panel and the pointer handling
  // still work.
  f.Tap({200, 0});
  f.Tap({-200, 0});  // a disabled button clicks no more
  EXPECT_EQ(clicks, std::vector<std::string>{"Fine"});
  // Counted again from the same starting line, so the first fault is included: a total of 1 means
  // the second tap on the broken button added nothing. Each comparison adds 0 or 1.
  int faultsAfter = 0;
  for (const std::string& l : LogLines(since)) faultsAfter += l.find("failed in") != std::string::npos;
  EXPECT_EQ(faultsAfter, 1) << "logged once";
}

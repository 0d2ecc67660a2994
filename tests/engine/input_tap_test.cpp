// Taps on colliders: a press and a release over the same object reach its components once; a
// press on one object released on another is no tap, and a press that began on the UI never
// reaches a collider.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace wh;

namespace {
class TapCounter : public Behaviour<TapCounter> {
 public:
  static constexpr const char* kTypeName = "TapCounter";
  static void Describe(TypeBuilder<TapCounter>&) {}
  int taps = 0;
  void OnTap() override { ++taps; }
};

struct TapFixture {
  World world;
  InputSystem* input = world.AddSystem(std::make_unique<InputSystem>());
  TapCounter* left = world.CreateObject("Left")->AddComponent<TapCounter>();
  TapCounter* right = world.CreateObject("Right")->AddComponent<TapCounter>();
  bool uiCoversTop = false;
  GameObject* uiObject = world.CreateObject("Button");

  TapFixture() {
    world.CreateObject("Cam")->AddComponent<Camera>();  // at the origin, looking along +z
    // Stand-in for the physics ray cast: rays through the left half of the screen hit Left.
    input->raycast = [this](const Ray& r) -> std::optional<RaycastHit> {
      RaycastHit h;
      h.object = r.direction.x > 0 ? &left->gameObject() : &right->gameObject();
      return h;
    };
    input->uiHitTest = [this](const glm::vec2& p) { return uiCoversTop && p.y < 100 ? uiObject : nullptr; };
  }
  void Frame() { world.Tick(1.0f / 60); }
};
}  // namespace

TEST(InputTaps, PressAndReleaseOverTheSameColliderIsOneTap) {
  struct Case {
    glm::vec2 down, up;
    bool uiOnTop;
    int leftTaps, rightTaps;
    const char* what;
  };
  // Screen-right is world -x for a camera looking along +z, so x < 270 is world +x: "Left".
  for (const Case& c : {Case{{100, 500}, {120, 520}, false, 1, 0, "same object"},
                        Case{{100, 500}, {440, 500}, false, 0, 0, "pressed on A, released on B"},
                        Case{{440, 500}, {440, 500}, false, 0, 1, "the other object"},
                        Case{{100, 50}, {100, 500}, true, 0, 0, "the press began on the UI"}}) {
    TapFixture f;
    f.uiCoversTop = c.uiOnTop;
    f.input->PointerDown(c.down);
    f.Frame();
    EXPECT_TRUE(f.input->held());
    f.input->PointerUp(c.up);
    f.Frame();
    EXPECT_TRUE(f.input->releasedThisFrame()) << c.what;
    f.Frame();
    EXPECT_FALSE(f.input->releasedThisFrame()) << "a release lasts one frame";
    EXPECT_EQ(f.left->taps, c.leftTaps) << c.what;
    EXPECT_EQ(f.right->taps, c.rightTaps) << c.what;
  }
}

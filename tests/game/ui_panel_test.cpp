// The panel base: a panel slides in on activation and out on PopOut with its own class's
// constants, and a pop-out deactivates the panel before its follow-up runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/ui/Panel.h"

namespace {

class CalmPanel : public Panel<CalmPanel> {
 public:
  static constexpr const char* kTypeName = "CalmPanel";
  static void Describe(wh::TypeBuilder<CalmPanel>&) {}
  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;
};

// The wheel and shop panels wobble more.
class LivelyPanel : public Panel<LivelyPanel> {
 public:
  static constexpr const char* kTypeName = "LivelyPanel";
  static void Describe(wh::TypeBuilder<LivelyPanel>&) {}
  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.15f;
  static constexpr float period = 0.65f;
};

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 60;

struct Stage {
  wh::World w;
  Stage() {
    w.AddSystem(std::make_unique<wh::TweenSystem>());
    w.RegisterScene({0, "Panels", [](wh::World&) {}});
    w.LoadSceneNow(0);
  }
  // A hidden panel resting off screen.
  template <class P>
  P* Hidden() {
    wh::GameObject* o = w.CreateObject(P::kTypeName);
    o->transform().SetLocalPosition({kPanelRestX, 7.0f, 0.0f});
    auto* p = o->AddComponent<P>();
    o->SetActive(false);
    // A slide begun while it was being built does not count; it rests where it was put.
    for (int i = 0; i < 2 * kFrames; ++i) w.Tick(kDt);
    o->transform().SetLocalPosition({kPanelRestX, 7.0f, 0.0f});
    return p;
  }
  std::vector<float> SampleX(wh::GameObject& o, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      w.Tick(kDt);
      xs.push_back(o.transform().localPosition().x);
    }
    return xs;
  }
};

// x after `frame` ticks of a slide from `from` to `to` over 1 s with the given curve. The time
// is summed frame by frame, as a running slide sums it.
float Expected(float from, float to, int frame, float overshoot, float period) {
  float elapsed = 0.0f;
  for (int i = 0; i < frame; ++i) elapsed += kDt;
  const float t = std::min(1.0f, elapsed);
  return from + (to - from) * wh::Evaluate(wh::Ease::OutElastic, t, overshoot, period);
}
// The frames a 1-s slide takes.
int SlideFrames() {
  float elapsed = 0.0f;
  int frames = 0;
  while (elapsed < 1.0f) {
    elapsed += kDt;
    ++frames;
  }
  return frames;
}

template <class P>
void ExpectSlideIn(Stage& s) {
  SCOPED_TRACE(P::kTypeName);
  P* p = s.Hidden<P>();
  wh::GameObject& o = p->gameObject();
  o.SetActive(true);
  const auto xs = s.SampleX(o, kFrames + 2);
  for (int i = 0; i < static_cast<int>(xs.size()); ++i)
    ASSERT_NEAR(xs[static_cast<size_t>(i)], Expected(kPanelRestX, 0.0f, i + 1, P::overShoot, P::period),
                0.05f)
        << "frame " << i + 1;
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.0f) << "the slide ends on the canvas centre";
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 7.0f) << "only local x moves";
}

TEST(PanelBase, SlidesInWithItsOwnClassConstants) {
  Stage s;
  ExpectSlideIn<CalmPanel>(s);
  ExpectSlideIn<LivelyPanel>(s);
}

TEST(PanelBase, TheTwoSetsOfConstantsGiveDifferentSlides) {
  // Guards the test above: were both panels to slide with the same curve, it would not show
  // which constants a panel used.
  Stage s;
  CalmPanel* calm = s.Hidden<CalmPanel>();
  LivelyPanel* lively = s.Hidden<LivelyPanel>();
  calm->gameObject().SetActive(true);
  lively->gameObject().SetActive(true);
  float widest = 0.0f;
  for (int i = 0; i < kFrames; ++i) {
    s.w.Tick(kDt);
    widest = std::max(widest, std::abs(calm->gameObject().transform().localPosition().x -
                                       lively->gameObject().transform().localPosition().x));
  }
  EXPECT_GT(widest, 20.0f);
}

TEST(PanelBase, PopOutSlidesAwayThenDeactivatesThenRunsTheFollowUp) {
  Stage s;
  LivelyPanel* p = s.Hidden<LivelyPanel>();
  wh::GameObject& o = p->gameObject();
  o.SetActive(true);
  for (int i = 0; i < kFrames + 2; ++i) s.w.Tick(kDt);
  ASSERT_FLOAT_EQ(o.transform().localPosition().x, 0.0f);

  bool activeAtFollowUp = true;
  int followUps = 0;
  wh::Ref<wh::GameObject> ref = o.ref();
  p->PopOut([&] {
    ++followUps;
    activeAtFollowUp = ref && ref->activeSelf();
  });
  const int frames = SlideFrames();
  for (int i = 1; i < frames; ++i) {
    s.w.Tick(kDt);
    ASSERT_NEAR(o.transform().localPosition().x,
                Expected(0.0f, kPanelRestX, i, LivelyPanel::overShoot, LivelyPanel::period), 0.05f)
        << "frame " << i;
    ASSERT_TRUE(o.activeSelf()) << "the panel and its buttons live while it slides";
    ASSERT_EQ(followUps, 0);
  }
  s.w.Tick(kDt);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, kPanelRestX);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(activeAtFollowUp) << "the follow-up runs after the panel is put away";
}

}  // namespace

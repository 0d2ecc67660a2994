// Eases at known points, and tweens driven by the world's game time.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

using namespace wh;

TEST(Ease, KnownPointsAndExactEndpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The expected values follow from the usual formulas: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and
  // the first half of InOutQuart is 8t^4, so 0.25 gives 8 / 256 = 0.03125.
  for (const Case& c : {Case{Ease::OutBounce, 0.5f, 0.765625f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                        Case{Ease::InOutQuart, 0.5f, 0.5f}, Case{Ease::InOutQuart, 0.25f, 0.03125f},
                        Case{Ease::InOutBounce, 0.5f, 0.5f}, Case{Ease::Linear, 0.3f, 0.3f}}) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  for (Ease e : {Ease::OutElastic, Ease::InElastic, Ease::InOutElastic, Ease::OutBounce, Ease::InOutBounce,
                 Ease::InOutQuart, Ease::OutQuad}) {
    // Exact equality, not a tolerance: a curve that ended slightly off 1 would leave the object
    // slightly off its target.
    EXPECT_EQ(Evaluate(e, 0.0f, 0.05f, 0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f, 0.05f, 0.5f), 1.0f);
  }
}

TEST(Ease, ElasticOutOvershootsAndItsParametersShapeTheCurve) {
  float peak = 0.0f;
  // The endpoints are skipped because they are pinned to 0 and 1.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Evaluate(Ease::OutElastic, i / 100.0f, 0.05f, 0.5f));
  EXPECT_GT(peak, 1.05f) << "an elastic settle swings past the target";
  // Each pair of calls differs in one argument, so an ignored parameter would make the two values
  // equal.
  EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.5f), Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f)) << "period";
  EXPECT_NE(Evaluate(Ease::OutElastic, 0.1f, 2.0f, 0.5f), Evaluate(Ease::OutElastic, 0.1f, 1.0f, 0.5f))
      << "overshoot above 1";
  EXPECT_LT(Evaluate(Ease::InElastic, 0.2f, 1.0f, 0.3f), 0.05f);
}

TEST(Tweens, RunOnGameTimeCompleteAndEndWithTheirScene) {
  World w;
  auto* tweens = w.AddSystem(std::make_unique<TweenSystem>());
  w.RegisterScene({0, "A", [](World& world) { world.CreateObject("Panel")->transform().SetLocalPosition({2000, 5, 0}); }});
  w.RegisterScene({1, "B", [](World&) {}});
  w.LoadSceneNow(0);
  GameObject* panel = w.FindByName("Panel")[0];
  bool done = false;
  tweens->MoveLocalX(panel, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  tweens->ScaleTo(panel, 2.0f, 0.5f).SetEase(Ease::Linear);  // a second tween on the same object
  // Sixty ticks at half speed advance the tweens by 0.5 s: the one-second move is halfway from
  // 2000 to 0, and the half-second scale has just ended.
  w.time.timeScale = 0.5f;
  for (int i = 0; i < 60; ++i) w.Tick(1.0f / 60);  // half a second of game time
  EXPECT_NEAR(panel->transform().localPosition().x, 1000.0f, 1.0f);
  EXPECT_NEAR(panel->transform().localScale(), 2.0f, 1e-4f);
  EXPECT_NEAR(panel->transform().localPosition().y, 5.0f, 1e-4f) << "local x only";
  EXPECT_FALSE(done);
  w.time.timeScale = 1.0f;
  // Thirty ticks would cover the remaining half second exactly; the extra one absorbs rounding in
  // the summed steps.
  for (int i = 0; i < 31; ++i) w.Tick(1.0f / 60);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 0.0f);

  tweens->MoveTo(panel, {1, 1, 1}, 5.0f);
  // A count of one also shows that the two finished tweens were dropped.
  EXPECT_EQ(tweens->ActiveCount(), 1);
  w.LoadScene(1);
  // One tick cannot finish a five-second tween, so the count can fall to zero only through the
  // scene change.
  w.Tick(1.0f / 60);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

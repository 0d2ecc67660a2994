// The animator's parameters drive its motions on game time; switching it off puts the object
// back at rest.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Animator.h"

using namespace wh;

TEST(Animator, BoolParameterPlaysAJumpAndTheSwitchStopsIt) {
  World w;
  GameObject* icon = w.CreateObject("Icon");
  icon->transform().SetLocalPosition({5, 10, 0});
  auto* a = icon->AddComponent<Animator>();
  // The name given here is the one SetBool takes below, so each motion is switched by its own bool
  // parameter.
  a->AddMotion({"jumping", Motion::Jump, 40.0f, 0.6f});
  a->AddMotion({"pulse", Motion::Pulse, 0.2f, 0.5f});
  for (int i = 0; i < 30; ++i) w.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 10.0f) << "nothing plays while the parameter is false";

  a->SetBool("jumping", true);
  float highest = 10.0f;
  // Sixty ticks make one second of game time. The peak is sampled once a frame, so the lower bound
  // below allows 10 of the 40 units to be missed between frames.
  for (int i = 0; i < 60; ++i) {
    w.Tick(1.0f / 60);
    highest = std::max(highest, icon->transform().localPosition().y);
  }
  EXPECT_GT(highest, 10.0f + 30.0f) << "the jump reaches near its height";
  EXPECT_LE(highest, 10.0f + 40.0f + 1e-3f);
  EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(icon->transform().localScale(), 1.0f) << "the pulse is not on";

  // The jump is still on, so from here both motions run on one object and the switch has to undo
  // both.
  a->SetBool("pulse", true);
  float biggest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    w.Tick(1.0f / 60);
    biggest = std::max(biggest, icon->transform().localScale());
  }
  EXPECT_GT(biggest, 1.1f);

  a->SetEnabled(false);
  // No tick has run since the switch, so SetEnabled itself must restore the position.
  EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 10.0f) << "off: back at rest at once";
  EXPECT_FLOAT_EQ(icon->transform().localScale(), 1.0f);
  // Both parameters are still true here.
  for (int i = 0; i < 30; ++i) w.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 10.0f) << "a switched-off animator moves nothing";
}

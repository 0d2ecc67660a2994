// A copy that comes to rest against any wall of the tray is as tappable as one in the middle:
// the invisible guards above the rims keep the heap in but must not catch the finger's ray (the
// guards over both ends stand between the camera and the copies along those walls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {

// The inner face of a rim ("Side" along x, "End" along z) on the side `sign` of the tray, read
// from the scene so the test follows the tray if it is resized.
float InnerFace(Match& m, const char* rim, float sign) {
  float face = 0.0f;
  bool found = false;
  for (wh::GameObject* o : m.world().FindByName(rim)) {
    const glm::vec3 p = o->transform().position();
    const glm::vec3 half = o->GetComponent<wh::BoxCollider>()->size * 0.5f;
    const bool alongX = std::string(rim) == "Side";
    const float centre = alongX ? p.x : p.z;
    const float inner = centre - sign * (alongX ? half.x : half.z);
    if (!found || (sign > 0 ? inner > face : inner < face)) face = inner;
    found = true;
  }
  EXPECT_TRUE(found) << "the tray has no " << rim;
  return face;
}

struct Wall {
  const char* rim;
  float sign;  // which of the two: +1 the one at larger x (Side) or z (End)
  const char* what;
};

}  // namespace

TEST(MatchWallTaps, ACopyRestingAgainstEachWallIsHitByATapAtItsCentre) {
  for (const Wall& wall :
       {Wall{"Side", 1.0f, "left side of the screen (+x)"},
        Wall{"Side", -1.0f, "right side of the screen (-x)"}, Wall{"End", -1.0f, "near end, by the bar"},
        Wall{"End", 1.0f, "far end, by the word"}}) {
    SCOPED_TRACE(wall.what);
    MatchSetup s;
    s.level = 1;
    s.records = Records(60, "CAT", 0);
    Match m(s);
    m.Ready();
    // One copy alone in the tray, so nothing else can cover it or be hit in its place.
    std::vector<wh::GameObject*> copies = m.InPlay(Letter('C'));
    ASSERT_FALSE(copies.empty());
    wh::GameObject* copy = copies.front();
    for (int kind : {Letter('C'), Letter('A'), Letter('T')})
      for (wh::GameObject* o : m.InPlay(kind))
        if (o != copy) o->SetActive(false);

    const float face = InnerFace(m, wall.rim, wall.sign);
    const bool alongX = std::string(wall.rim) == "Side";
    glm::vec3 start{-0.25f, -0.6f, -6.5f};
    (alongX ? start.x : start.z) = face - wall.sign * 0.3f;
    copy->transform().SetPositionAndRotation(start, glm::quat(1, 0, 0, 0));
    copy->GetComponent<wh::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    m.Seconds(1.5f);

    const glm::vec3 rest = copy->transform().position();
    const float gap = std::fabs((alongX ? rest.x : rest.z) - face);
    ASSERT_LT(gap, 0.6f) << "the copy did not come to rest against the wall";
    ASSERT_LT(rest.y, -0.6f) << "the copy is not lying on the floor";

    const auto screen = wh::Camera::main()->WorldToScreenPoint(rest);
    ASSERT_TRUE(screen.has_value());
    wh::InputSystem& input = m.host().input();
    EXPECT_EQ(input.Probe(*screen), copy) << "a finger at the copy's centre finds something else";
    input.PointerMove(*screen);
    input.PointerDown(*screen);
    input.PointerUp(*screen);
    m.Frames(1);
    const auto& bar = m.gm().tileBar;
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [&](const auto& r) { return r.get() == copy; }))
        << "the tapped copy did not go to the bar";
  }
}

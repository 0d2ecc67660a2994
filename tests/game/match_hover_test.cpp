// The hover highlight asks what lies under the pointer (a UI walk and a ray cast) only when the
// answer may have changed: the pointer moved, a body of the heap moved, something tweens, or a
// few frames went by. What the player sees is the same: the copy under a resting pointer stays
// highlighted, and a copy that moves away, a pointer that moves, and a cover that appears over
// the pointer all change the highlight as they did on every frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/match/CopyRules.h"
#include "game/match/OutlineSelection.h"
#include "game/screens/SceneCover.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {

OutlineSelection& Selection() {
  EXPECT_NE(OutlineSelection::instance, nullptr);
  return *OutlineSelection::instance;
}

// Steps until no body has moved for a second (at most 30 s).
void UntilAsleep(Match& m) {
  const auto* physics = wh::PhysicsSystem::Of(m.world());
  ASSERT_NE(physics, nullptr);
  std::uint64_t last = physics->changes();
  int still = 0;
  for (int f = 0; f < m.FramesFor(30.0f) && still < m.FramesFor(1.0f); ++f) {
    m.Frames(1);
    still = physics->changes() == last ? still + 1 : 0;
    last = physics->changes();
  }
  ASSERT_GE(still, m.FramesFor(1.0f)) << "the heap never came to rest";
}

// Two copies of the heap that a finger reaches at their centres.
std::vector<std::pair<wh::GameObject*, glm::vec2>> ReachableCopies(Match& m, size_t want) {
  std::vector<std::pair<wh::GameObject*, glm::vec2>> out;
  for (const auto& r : m.gm().itemsInCurrentLevel) {
    wh::GameObject* c = r.get();
    const auto screen = c ? wh::Camera::main()->WorldToScreenPoint(c->transform().position()) : std::nullopt;
    if (screen && m.host().input().Probe(*screen) == c) out.emplace_back(c, *screen);
    if (out.size() == want) break;
  }
  return out;
}

TEST(Hover, TheTestRunsWhenThePointerTheHeapOrTheUiMayHaveChanged) {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  Match m(s);
  m.Ready();
  UntilAsleep(m);
  const auto copies = ReachableCopies(m, 2);
  ASSERT_EQ(copies.size(), 2u) << "no two copies lie open to a finger";
  wh::InputSystem& input = m.host().input();
  wh::GameObject* const first = copies[0].first;
  wh::GameObject* const second = copies[1].first;

  // A copy that swells under the pointer wakes in the heap and settles again: while it moves,
  // the test runs on every frame; once it rests, only at the refresh.
  struct Step {
    const char* what;
    std::function<void()> act;
    int frames;
    wh::GameObject* highlighted;  // on every frame after the first two
    int minTests, maxTests;       // hover tests the step makes
  };
  const int refresh = OutlineSelection::kHoverRefreshFrames;
  const int second1 = m.FramesFor(1.0f);
  const int resting = second1 / refresh + 1;
  const std::vector<Step> steps = {
      {"the pointer comes onto a copy", [&] { input.PointerMove(copies[0].second); }, 3, first, 1, 3},
      {"the swollen copy settles", [&] { UntilAsleep(m); }, 3, first, 0, 1000},
      {"the pointer rests on it for a second", [] {}, second1, first, 1, resting},
      {"it moves onto another copy", [&] { input.PointerMove(copies[1].second); }, 3, second, 1, 3},
      {"that copy settles", [&] { UntilAsleep(m); }, 3, second, 0, 1000},
      {"the pointer rests on it for a second", [] {}, second1, second, 1, resting},
      {"it leaves the heap for the window's corner", [&] { input.PointerMove({1.0f, 1.0f}); }, 3, nullptr, 1, 3},
      {"the heap settles again", [&] { UntilAsleep(m); }, 3, nullptr, 0, 1000},
      {"the pointer rests in the corner for a second", [] {}, second1, nullptr, 1, resting},
      {"it comes back to the second copy", [&] { input.PointerMove(copies[1].second); }, 3, second, 1, 3},
      // The copy goes from under the pointer while the pointer rests: the heap changed.
      {"the copy under it is lifted out of reach",
       [&] { second->transform().SetPosition(second->transform().position() + glm::vec3(0.0f, 0.0f, 40.0f)); },
       3, nullptr, 1, 3},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    const std::uint64_t before = Selection().hoverTests();
    st.act();
    for (int f = 0; f < st.frames; ++f) {
      m.Frames(1);
      if (f < 2) continue;  // the outline comes on the first frame, the copy swells from the second
      EXPECT_EQ(Selection().highlighted(), st.highlighted) << "frame " << f;
      if (st.highlighted) {
        EXPECT_FLOAT_EQ(st.highlighted->transform().localScale(), copyrules::HighlightScale(*st.highlighted));
      }
    }
    const std::uint64_t made = Selection().hoverTests() - before;
    EXPECT_GE(made, static_cast<std::uint64_t>(st.minTests));
    EXPECT_LE(made, static_cast<std::uint64_t>(st.maxTests));
  }
}

// A cover shown in one step (no tween, no move) over a resting pointer takes the highlight away
// within the refresh, as a finger on it would reach the cover and not the copy.
TEST(Hover, ACoverThatAppearsOverARestingPointerEndsTheHighlight) {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  Match m(s);
  m.Ready();
  UntilAsleep(m);
  const auto copies = ReachableCopies(m, 1);
  ASSERT_EQ(copies.size(), 1u);
  m.host().input().PointerMove(copies[0].second);
  m.Frames(3);
  UntilAsleep(m);  // the swollen copy settles: nothing moves from here on
  ASSERT_EQ(Selection().highlighted(), copies[0].first);
  ASSERT_NE(SceneCover::instance, nullptr);
  wh::UiImage* cover = SceneCover::instance->image.get();
  ASSERT_NE(cover, nullptr);
  cover->gameObject().SetActive(true);
  ASSERT_EQ(m.host().input().Probe(copies[0].second), &cover->gameObject()) << "the fixture: the cover is hit";
  m.Frames(OutlineSelection::kHoverRefreshFrames + 1);
  EXPECT_EQ(Selection().highlighted(), nullptr);
  EXPECT_FLOAT_EQ(copies[0].first->transform().localScale(), copyrules::TrayScale(*copies[0].first));
}

}  // namespace

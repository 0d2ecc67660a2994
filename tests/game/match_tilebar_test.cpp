// The tile bar: a tap sends a copy to the end of the bar, the tick sorts it behind its kind and
// glides it to its slot, and a kind standing exactly three times merges in timed steps.
#include "engine/render/Particles.h"
#include "engine/tween/Tweens.h"
#include "game/match/CopyPhysics.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// Taps copies into the tile bar and follows them through sorting, gliding and merging. A tap puts
// the copy at the end of the bar at once; the next tick moves it behind its own kind, shrinks it
// and starts its glide. Kinds stand in the order in which they first came in. When a tick finds a
// kind with exactly three entries, it collects them and sets the merging flag; 0.4 s later they
// vanish, the counters drop and the entries behind close up. Tests therefore run one frame after
// the taps before they measure merge times.
MatchSetup Word(const std::string& word, int itemNo = 0) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record(word, itemNo);
  return s;
}
float Distance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(a - b);
}
// Close to the slot after its glide; this is well inside the 0.74 between two slots.
constexpr float kSettled = 0.05f;
}  // namespace

TEST(TileBar, TapSendsTheCopyToTheEndOfTheBarAndTheTickShrinksIt) {
  Match m(Word("AB", 1));
  m.Ready();
  // Letter copies are listed first and items after them, so the last entry is an item.
  const int item = KindOf(m.gm().itemsInCurrentLevel.back());
  wh::GameObject* b = m.Tap(Letter('B'));
  wh::GameObject* i = m.Tap(item);
  ASSERT_TRUE(b && i);
  EXPECT_EQ(m.gm().tileBar.back().get(), i);
  for (wh::GameObject* c : {b, i}) {
    EXPECT_TRUE(c->GetComponent<ItemId>()->isInTileBar);
    EXPECT_TRUE(CopyKinematic(*c));
    EXPECT_FALSE(CopyColliderEnabled(*c));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), wh::QuatFromEuler({-68.0f, 180.0f, 0.0f}))),
                1.0f, 1e-4f);
    for (const auto& r : m.gm().itemsInCurrentLevel)
      EXPECT_NE(r.get(), c) << "a tapped copy leaves the play area";
  }
  // The tap itself has done everything checked so far; the scale changes only with the tick.
  m.Frames(1);
  EXPECT_FLOAT_EQ(b->transform().localScale(), 0.2f);
  EXPECT_FLOAT_EQ(i->transform().localScale(), 0.4f);
  m.Seconds(0.3f);
  EXPECT_LT(Distance(b->transform().position(), m.BarSlot(0)), kSettled);
  EXPECT_LT(Distance(i->transform().position(), m.BarSlot(1)), kSettled);
}

TEST(TileBar, ThirdCopyJoinsItsKindAndTheMiddleOneIsTheMergesCentre) {
  Match m(Word("AB"));
  m.Ready();
  const int A = Letter('A'), B = Letter('B');
  wh::GameObject* a1 = m.Tap(A);
  wh::GameObject* b = m.Tap(B);
  wh::GameObject* a2 = m.Tap(A);
  // Tapped as A, B, A: the second A moves ahead of B to stand behind the first one.
  m.Frames(1);
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{A, A, B}));
  EXPECT_TRUE(m.gm().collectedList.empty());
  wh::GameObject* a3 = m.Tap(A);
  m.Frames(1);
  ASSERT_EQ(m.BarKinds(), (std::vector<int>{A, A, A, B}));
  EXPECT_EQ(m.gm().tileBar[0].get(), a1);
  EXPECT_EQ(m.gm().tileBar[1].get(), a2);
  EXPECT_EQ(m.gm().tileBar[2].get(), a3);
  ASSERT_EQ(m.gm().collectedList.size(), 3u);
  // The middle entry of the collected three is the second one tapped, since copies of a kind keep
  // their tap order.
  EXPECT_EQ(m.gm().collectedList[1].get(), a2);
  m.Seconds(0.4f);
  ASSERT_EQ(m.BarKinds(), (std::vector<int>{B}));
  m.Seconds(0.3f);
  EXPECT_LT(Distance(b->transform().position(), m.BarSlot(0)), kSettled) << "B glides to the freed slot 0";
}

// Taps made without a frame between them reach the tick together. Four A are thus seen as four,
// never as three, and stay in the bar for good. With two triples, B came in first and merges
// first; A has to wait for its own turn.
TEST(TileBar, OnlyAKindStandingExactlyThreeTimesMerges) {
  const int A = Letter('A'), B = Letter('B');
  const struct {
    const char* name;
    std::vector<int> taps;
    int firstMerged;  // 0: none
    std::vector<int> barAfter;
  } cases[] = {
      {"A A B B + B", {A, A, B, B, B}, B, {A, A}},
      {"four of a kind", {A, A, A, A}, 0, {A, A, A, A}},
      {"two triples at once", {B, A, B, A, B, A}, B, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match m(Word("AABB"));  // six copies of each letter
    m.Ready();
    m.TapAll(c.taps);
    m.Frames(1);
    // The frame before this found the triple, so these frames end exactly on the one where the
    // merge finishes.
    m.Frames(m.FramesFor(0.4f));
    // On the frame the first merge ends only its kind has vanished.
    int gone[2] = {0, 0};
    for (const auto& r : m.gm().tileBar) EXPECT_TRUE(r->activeSelf());
    for (const auto& o : m.world().FindWithTag("Letters"))
      if (o->transform().parent() == nullptr && !o->activeSelf()) ++gone[KindOf(o->ref()) == A ? 0 : 1];
    EXPECT_EQ(gone[0], c.firstMerged == A ? 3 : 0);
    EXPECT_EQ(gone[1], c.firstMerged == B ? 3 : 0);
    // Long enough for a second triple to merge as well, which leaves the bar empty in the last
    // case.
    m.Seconds(1.0f);
    EXPECT_EQ(m.BarKinds(), c.barAfter);
    EXPECT_FALSE(m.gm().isMerging);
    EXPECT_FALSE(m.gm().gameOver);
  }
}

// Each deadline is checked on two neighbouring frames, the last one before it and the one that
// reaches it, so a step that comes a frame early or late fails.
TEST(TileBar, MergeJoinsAfterThreeTenthsAndVanishesATenthLater) {
  Match m(Word("AB"));
  m.Ready();
  const int A = Letter('A');
  m.TapAll({A, A, A});
  m.Frames(1);  // the tick that finds the triple
  ASSERT_TRUE(m.gm().isMerging);
  // Held by value, because the manager empties its list when the merge ends and the three are
  // still examined after that.
  const auto three = m.gm().collectedList;
  ASSERT_EQ(three.size(), 3u);
  auto flags = [&] {
    std::vector<bool> f;
    for (const auto& c : three) f.push_back(c->GetComponent<ItemId>()->isInTileBar);
    return f;
  };
  auto bursts = [&] { return m.world().FindComponents<wh::ParticleEffect>(false).size(); };
  const size_t burstsBefore = bursts();

  m.Frames(m.FramesFor(0.3f) - 1);
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
  m.Frames(1);
  EXPECT_EQ(flags(), (std::vector<bool>{false, true, false})) << "the outer two leave their slots at 0.3 s";

  m.Frames(m.FramesFor(0.1f) - 1);
  for (const auto& c : three) EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(m.gm().tileBar.size(), 3u);
  // The letter is not counted as placed while its three copies are still visible.
  EXPECT_EQ(m.gm().numberOfLetterLeft, 2);
  m.Frames(1);
  for (const auto& c : three) EXPECT_FALSE(c->activeSelf()) << "the three vanish at 0.4 s";
  EXPECT_TRUE(m.gm().tileBar.empty());
  EXPECT_TRUE(m.gm().collectedList.empty());
  EXPECT_FALSE(m.gm().isMerging);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 1);
  EXPECT_EQ(bursts(), burstsBefore + 1) << "one burst per merge";

  // The merged letter's copy flies to the slot that waits for it (AB in 7 slots: A at slot 2).
  wh::GameObject* placed = m.gm().lastPoint();
  // The placed letter is active while the collected three are switched off, so it is an object of
  // its own.
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->activeInHierarchy());
  EXPECT_EQ(KindOf(placed->ref()), A);
  EXPECT_FLOAT_EQ(placed->transform().localScale(), 0.2f);
  m.Seconds(0.25f);
  EXPECT_LT(Distance(placed->transform().position(), m.LetterSlot(2)), 1e-3f);
  // A filled slot's mapping entry is cleared, so it no longer waits for a letter; B's slot is
  // untouched.
  EXPECT_FALSE(m.gm().levelMapping[2]);
  EXPECT_EQ(KindOf(m.gm().levelMapping[3]), Letter('B'));
}

// An item merge lowers only the item count of the current record, and a letter merge only the
// letters left: 2 and 2 become 1 and 2, then 1 and 1.
TEST(TileBar, MergesCountDownTheLevelsItemsAndLetters) {
  Match m(Word("AB", 2));
  m.Ready();
  const int item = KindOf(m.gm().itemsInCurrentLevel.back());
  ASSERT_EQ(m.gm().CurrentLevel().itemNo, 2);
  m.Merge(item);
  EXPECT_EQ(m.gm().CurrentLevel().itemNo, 1);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 2);
  EXPECT_EQ(KindOf(m.gm().lastPoint()->ref()), item) << "an item merge leaves its middle copy as the point";
  m.Merge(Letter('B'));
  EXPECT_EQ(m.gm().CurrentLevel().itemNo, 1);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 1);
}

TEST(TileBar, LetterThatOccursTwiceFillsTheLeftmostWaitingSlotFirst) {
  Match m(Word("ABA"));  // slots 2, 3, 4 wait for A, B, A
  m.Ready();
  const int A = Letter('A');
  // Each occurrence of a letter brings its own three copies, so the two A of ABA make six.
  ASSERT_EQ(m.InPlay(A).size(), 6u);
  m.Merge(A);
  EXPECT_FALSE(m.gm().levelMapping[2]);
  EXPECT_EQ(KindOf(m.gm().levelMapping[4]), A);
  wh::GameObject* first = m.gm().lastPoint();
  m.Merge(A);
  EXPECT_FALSE(m.gm().levelMapping[4]);
  wh::GameObject* second = m.gm().lastPoint();
  // Each merge places a separate object; the second A must not move the first one out of slot 2.
  ASSERT_NE(first, second);
  m.Seconds(0.25f);
  EXPECT_LT(Distance(first->transform().position(), m.LetterSlot(2)), 1e-3f);
  EXPECT_LT(Distance(second->transform().position(), m.LetterSlot(4)), 1e-3f);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 1);
}

// With a frame after each tap the bar holds A A B B C C, and the seventh tap makes it A A A B B C
// C. The loss flag is read on every frame until the merge has taken three entries away, not just
// at the end.
TEST(TileBar, SeventhEntryThatCompletesATripleDoesNotLose) {
  Match m(Word("ABC"));
  m.Ready();
  const int A = Letter('A'), B = Letter('B'), C = Letter('C');
  for (int k : {A, B, B, C, C, A}) {
    m.Tap(k);
    m.Frames(1);
  }
  m.Tap(A);
  for (int f = 0; f < m.FramesFor(0.4f) + 1; ++f) {
    m.Frames(1);
    ASSERT_FALSE(m.gm().gameOver) << "frame " << f;
  }
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{B, B, C, C}));
}

TEST(TileBar, TapWhileAMergeIsPendingStillEntersTheBar) {
  Match m(Word("ABCD"));
  m.Ready();
  const int A = Letter('A'), B = Letter('B'), C = Letter('C'), D = Letter('D');
  for (int k : {B, B, C, C, D}) m.Tap(k);
  // The bar can grow past seven: five entries and these three make eight, and the merge brings it
  // back to five.
  m.TapAll({A, A, A});  // eight entries, one triple
  m.Frames(1);
  EXPECT_EQ(m.gm().tileBar.size(), 8u);
  EXPECT_TRUE(m.gm().isMerging);
  m.Seconds(0.45f);
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{B, B, C, C, D}));
}

TEST(TileBar, EntryWhoseObjectIsGoneSortsFirstAndIsLeftAlone) {
  Match m(Word("AB"));
  m.Ready();
  wh::GameObject* b = m.Tap(Letter('B'));
  wh::GameObject* a = m.Tap(Letter('A'));
  m.Frames(1);
  m.world().Destroy(a);
  m.Frames(2);  // gone at the end of the first frame, sorted by the second
  // The entry stays in the bar with kind -1 and moves to the front although B was tapped first, so
  // B shifts to slot 1.
  ASSERT_EQ(m.BarKinds(), (std::vector<int>{-1, Letter('B')}));
  m.Seconds(0.3f);
  EXPECT_LT(Distance(b->transform().position(), m.BarSlot(1)), kSettled)
      << "B keeps the slot behind the gone entry";
}

// A copy glides when its slot changes, once: coming into the bar, and moving up when entries
// ahead of it go or a copy of an earlier kind joins ahead of it; standing still it starts none.
TEST(TileBar, AGlideStartsOncePerSlotChange) {
  Match m(Word("AB", 1));
  m.Ready();
  const int A = Letter('A'), B = Letter('B');
  const int item = KindOf(m.gm().itemsInCurrentLevel.back());
  struct Step {
    const char* what;
    std::vector<int> taps;
    float seconds;
    std::uint64_t glides;  // started by this step
  };
  // Before the fifth step the bar is B A A item. The new B takes slot 1, which moves both A and
  // the item, so four glides start. The last A makes B B A A A item: it glides in, the item goes
  // from slot 4 to 5, and after the merge from 5 to 2, three in all.
  const std::vector<Step> steps = {
      {"B comes in", {B}, 0.5f, 1},
      {"nothing moves for a second", {}, 1.0f, 0},
      {"an A comes in behind it", {A}, 0.5f, 1},
      {"an item comes in last", {item}, 0.5f, 1},
      {"a second A joins the first: the item moves along", {A}, 0.5f, 2},
      {"a second B joins the first: the two A and the item move along", {B}, 0.5f, 4},
      {"the third A joins them, the item moves along, and closes up after the merge", {A}, 1.0f, 3},
  };
  auto* tweens = m.world().GetSystem<wh::TweenSystem>();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The counter runs for the whole match, so each step is measured as a difference.
    const std::uint64_t before = m.gm().barGlides().started();
    for (int kind : s.taps) ASSERT_TRUE(m.Tap(kind));
    // Several ticks pass while the glides are still running, which would show a tick that starts a
    // glide again for an unchanged slot.
    m.Frames(3);
    // One glide at a time per copy, not one more for every tick.
    for (const auto& e : m.gm().tileBar) EXPECT_LE(tweens->ActiveCount(e.get()), 1);
    m.Seconds(s.seconds);
    EXPECT_EQ(m.gm().barGlides().started() - before, s.glides);
    for (size_t n = 0; n < m.gm().tileBar.size(); ++n) {
      wh::GameObject* copy = m.gm().tileBar[n].get();
      EXPECT_LT(Distance(copy->transform().position(), m.BarSlot(static_cast<int>(n))), 1e-3f) << n;
      EXPECT_EQ(tweens->ActiveCount(copy), 0) << "settled copies have nothing running";
    }
  }
}

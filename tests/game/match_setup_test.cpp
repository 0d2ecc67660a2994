// Setting a level up: kinds, the HUD caption, the word's slots, the item triples drawn from the
// level's band, the generated record of high levels, and the half second before a copy can be
// tapped.
#include <set>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/match/CopyPhysics.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

// Builds a match from a level number, a list of records and sometimes a seed, then checks what the
// game manager holds before play begins. Each test fills a setup, constructs the match, usually
// runs one frame, and reads the copies made, the slot mapping, the letters left or the record in
// use. A generated record is already in the list once the match is constructed, so some tests read
// it before any frame. The last test runs on through time, to the point where taps begin to reach
// the copies.
TEST(MatchSetup, TemplatesAreNumberedByKindAndEveryCopyCarriesItsTemplatesKind) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record("CAT", 2);
  Match m(s);
  m.Frames(1);
  GameManager& gm = m.gm();
  // Kinds count templates from 1 across both lists: the 36 letters take 1 to 36, so item template
  // 0 is kind 37.
  ASSERT_EQ(gm.letterTemplates.size(), 36u);
  for (size_t i = 0; i < gm.letterTemplates.size(); ++i)
    EXPECT_EQ(KindOf(gm.letterTemplates[i]), static_cast<int>(i) + 1) << "letter template " << i;
  ASSERT_GE(gm.itemTemplates.size(), 6u);
  for (size_t i = 0; i < gm.itemTemplates.size(); ++i)
    EXPECT_EQ(KindOf(gm.itemTemplates[i]), static_cast<int>(i) + 37) << "item template " << i;

  // Three copies per letter in word order, then the two item triples.
  std::vector<int> kinds;
  for (const auto& c : gm.itemsInCurrentLevel) kinds.push_back(KindOf(c));
  // Three letters and two item triples, three copies each: 9 + 6 = 15, so index 9 is the first
  // item.
  ASSERT_EQ(kinds.size(), 15u);
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 9),
            (std::vector<int>{Letter('C'), Letter('C'), Letter('C'), Letter('A'), Letter('A'), Letter('A'),
                              Letter('T'), Letter('T'), Letter('T')}));
  for (size_t i = 9; i < kinds.size(); ++i) {
    EXPECT_GE(kinds[i], 37);
    EXPECT_TRUE(gm.itemsInCurrentLevel[i]->CompareTag("Items"));
  }
  // Counts the letters still to be placed in the word, not their nine copies.
  EXPECT_EQ(gm.numberOfLetterLeft, 3);
}

TEST(MatchSetup, CaptionNamesTheLevelAndTheTutorialMakesNoItems) {
  const struct {
    int level;
    const char* caption;
  } cases[] = {{0, "TUTORIAL"}, {7, "LEVEL 7"}, {12, "LEVEL 12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    MatchSetup s;
    s.level = c.level;
    s.records = Records(60, "CAT", 3);  // record 0 asks for triples too; the tutorial ignores them
    Match m(s);
    m.Frames(1);
    EXPECT_EQ(LabelOf(GamePlayController::instance->levelNumber), c.caption);
    int items = 0;
    for (const auto& copy : m.gm().itemsInCurrentLevel) items += copy->CompareTag("Items");
    EXPECT_EQ(items, c.level == 0 ? 0 : 9);
    EXPECT_EQ(m.InPlay(Letter('A')).size(), 3u) << "the word's letters are made on every level";
  }
}

// The first letter goes to slots / 2 - length / 2, each half rounded down. CAT in 7 slots starts
// at 3 - 1 = 2 and in 8 slots at 4 - 1 = 3; TURTLES in 8 starts at 4 - 3 = 1, so the spare slot is
// on the left.
TEST(MatchSetup, WordStartsAtHalfTheSlotsLessHalfTheWord) {
  // Expected row: the letter each slot waits for, '.' for a hidden slot.
  const struct {
    int slots;
    const char* word;
    const char* row;
  } cases[] = {
      {7, "CAT", "..CAT.."}, {7, "FISH", ".FISH.."},    {8, "FISH", "..FISH.."}, {8, "CAT", "...CAT.."},
      {7, "A", "...A..."},   {7, "HOT_DOG", "HOT.DOG"}, {7, "ABA", "..ABA.."},   {8, "TURTLES", ".TURTLES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << " in " << c.slots);
    TinySetup s;
    s.slots = c.slots;
    s.records[1] = Record(c.word, 0);
    TinyMatch m(s);
    m.Frames(1);
    const std::string row = c.row;
    ASSERT_EQ(m.gm().levelMapping.size(), row.size());
    int letters = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      // The underscore of HOT_DOG uses up a place but leaves its slot hidden with an empty mapping
      // entry, which reads as kind -1. That word therefore counts six letters and makes 18 copies.
      const bool waits = row[i] != '.';
      letters += waits;
      EXPECT_EQ(KindOf(m.gm().levelMapping[i]), waits ? Letter(row[i]) : -1) << "slot " << i;
      EXPECT_EQ(m.SlotDrawn(static_cast<int>(i)), waits) << "slot " << i;
    }
    EXPECT_EQ(m.gm().numberOfLetterLeft, letters);
    EXPECT_EQ(m.gm().itemsInCurrentLevel.size(), static_cast<size_t>(3 * letters));
  }
}

namespace {
// A seed whose draws give the first item template draw `k` for a level whose band bound is `bound`.
std::uint64_t SeedForFirstDraw(int level, int bound, int k) {
  // Repeats the set-up's draws in the same order on a generator of its own, so it must change
  // whenever the set-up draws more, fewer or in another order. If no seed fits, the test is marked
  // failed and still gets a usable seed.
  for (std::uint64_t seed = 1; seed < 100000; ++seed) {
    wh::Random r(seed);
    if (level >= 36) r.Range(10, 35);  // the generated record's draw comes first
    if (r.Range(0, bound) == k) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}
}  // namespace

// The first triple uses the template one above the draw, and each later triple the next one, going
// back to 0 after the template numbered `bound`. At level 3 a draw of 4 with bound 5 gives 5, 0,
// 1, 2. The highest draw is bound - 1, so the walk covers bound + 1 templates: 0 to 10 at level 6.
TEST(MatchSetup, ItemTriplesWalkUpTheBandFromTheFirstDraw) {
  const struct {
    int level, itemNo, bound, firstDraw;
    std::vector<int> templates;
  } cases[] = {
      {3, 4, 5, 4, {5, 0, 1, 2}}, {1, 2, 5, 0, {1, 2}},
      {5, 1, 5, 5 - 1, {5}},      {6, 12, 10, 3, {4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4}},
      {10, 3, 10, 9, {10, 0, 1}}, {11, 2, 15, 14, {15, 0}},
      {50, 2, 50, 49, {50, 0}},   {51, 2, 145, 144, {145, 0}},
      {59, 1, 145, 77, {78}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    TinySetup s;
    s.level = c.level;
    // With 60 records each tested level plays its own one, even from level 36 on, where a
    // generated record is appended and costs one draw.
    s.records = Records(60, "", 0);
    s.records[static_cast<size_t>(c.level)] = Record("", c.itemNo);
    s.seed = SeedForFirstDraw(c.level, c.bound, c.firstDraw);
    TinyMatch m(s);
    m.Frames(1);
    std::vector<int> expected;
    for (int t : c.templates)
      for (int i = 0; i < 3; ++i) expected.push_back(Item(t));
    EXPECT_EQ(m.Kinds(), expected);
  }
}

TEST(MatchSetup, FromLevelSixtyEverySlotIsHiddenAndNoLetterIsToBePlaced) {
  for (int level : {60, 75}) {
    SCOPED_TRACE(level);
    TinySetup s;
    s.level = level;
    // The records do hold a word, so the hidden slots come from the level number and not from an
    // empty record.
    s.records = Records(80, "CAT", 2);
    TinyMatch m(s);
    m.Frames(1);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(m.SlotDrawn(i)) << "slot " << i;
    for (const auto& e : m.gm().levelMapping) EXPECT_FALSE(e);
    EXPECT_EQ(m.gm().numberOfLetterLeft, 0);
    // Starting with no letter to place must not end the game on the first frame.
    EXPECT_FALSE(m.gm().gameOver);
  }
}

// The generated record lands at index `records`, so a level plays it only when its number has no
// record of its own: level 60 of 60 does, level 59 does not.
TEST(MatchSetup, HighLevelsAppendOneGeneratedRecordAndPlayItOnlyPastTheList) {
  const struct {
    int records, level;
    bool appended, playsGenerated;
  } cases[] = {
      {60, 35, false, false}, {60, 36, true, false}, {60, 59, true, false},
      {60, 60, true, true},   {36, 36, true, true},  {80, 70, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.records);
    TinySetup s;
    s.level = c.level;
    // Seven lies outside the generated range of 10 to 34, so the item count alone tells which
    // record is being played.
    s.records = Records(c.records, "DOG", 7);
    TinyMatch m(s);
    const GameManager& gm = m.gm();
    ASSERT_EQ(gm.dataLevel.size(), static_cast<size_t>(c.records + (c.appended ? 1 : 0)));
    if (c.appended) {
      EXPECT_TRUE(gm.dataLevel.back().level.empty());
      EXPECT_GE(gm.dataLevel.back().itemNo, 10);
      EXPECT_LE(gm.dataLevel.back().itemNo, 34);
    }
    const int generated = c.appended ? gm.dataLevel.back().itemNo : -1;
    m.Frames(1);
    EXPECT_EQ(m.gm().CurrentLevel().itemNo, c.playsGenerated ? generated : 7);
    // A listed record gives 9 letter copies and 21 items. That includes level 70, whose letters
    // still get copies although its slots are hidden; the generated record has no word and gives
    // items only.
    EXPECT_EQ(m.gm().itemsInCurrentLevel.size(),
              static_cast<size_t>(c.playsGenerated ? 3 * generated : 9 + 3 * 7));
  }
}

TEST(MatchSetup, GeneratedRecordAsksForTenToThirtyFourTriples) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    TinySetup s;
    s.level = 40;
    s.records = Records(41, "", 0);
    s.seed = seed;
    TinyMatch m(s);
    seen.insert(m.gm().dataLevel.back().itemNo);
  }
  std::set<int> all;
  for (int n = 10; n <= 34; ++n) all.insert(n);
  // Comparing whole sets catches both a count outside the range and one that 200 seeds never
  // produced.
  EXPECT_EQ(seen, all);
}

TEST(MatchSetup, LevelPastTheRecordsPlaysAGeneratedRecordAndANegativeLevelPlaysRecordZero) {
  {
    TinySetup s;
    // Below level 36 a record is still generated when the list is too short: it becomes index 10,
    // and level 20 falls back to it.
    s.level = 20;
    s.records = Records(10, "DOG", 2);
    TinyMatch m(s);
    m.Frames(1);
    const GameManager& gm = m.gm();
    ASSERT_EQ(gm.dataLevel.size(), 11u);
    const int n = gm.dataLevel.back().itemNo;
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 34);
    EXPECT_EQ(m.gm().CurrentLevel().itemNo, n);
    EXPECT_EQ(gm.numberOfLetterLeft, 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(m.SlotDrawn(i)) << "a record with no letters hides every slot";
    EXPECT_EQ(gm.itemsInCurrentLevel.size(), static_cast<size_t>(3 * n));
  }
  {
    TinySetup s;
    s.level = -4;
    s.records = Records(10, "DOG", 2);
    // Record 0 differs from the others in word and item count, so the checks below can tell that
    // it was the one chosen.
    s.records[0] = Record("CAT", 0);
    TinyMatch m(s);
    m.Frames(1);
    EXPECT_EQ(m.gm().dataLevel.size(), 10u);
    EXPECT_EQ(KindOf(m.gm().levelMapping[2]), Letter('C'));
    EXPECT_EQ(m.gm().numberOfLetterLeft, 3);
    EXPECT_EQ(m.Kinds().size(), 9u) << "record 0's letters and no items";
  }
}

TEST(MatchSetup, CopiesCanBeTappedOnlyAfterHalfASecond) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record("CAT", 2);
  Match m(s);
  m.Frames(1);
  // A copy of the list, because a tapped object is taken out of the manager's own list.
  const auto copies = m.gm().itemsInCurrentLevel;
  auto collidersOn = [&] {
    int on = 0;
    for (const auto& c : copies) on += CopyColliderEnabled(*c);
    return on;
  };
  m.Seconds(0.45f);
  EXPECT_EQ(collidersOn(), 0);
  // A tap right over a falling copy reaches nothing.
  wh::GameObject* first = copies.front().get();
  auto screen = wh::Camera::main()->WorldToScreenPoint(first->transform().position());
  ASSERT_TRUE(screen);
  m.host().input().PointerDown(*screen);
  m.Frames(1);
  m.host().input().PointerUp(*screen);
  m.Frames(1);
  EXPECT_TRUE(m.gm().tileBar.empty());
  // Together with the 0.45 s and the single frames before it, this passes the half second.
  m.Seconds(0.1f);
  EXPECT_EQ(collidersOn(), static_cast<int>(copies.size()));

  // Once the heap has settled, a tap lands on the copy under the finger and sends it to the bar.
  m.Seconds(2.0f);
  screen = wh::Camera::main()->WorldToScreenPoint(first->transform().position());
  ASSERT_TRUE(screen);
  // Another copy may lie on top of the first one by now, so the tap is checked against whatever
  // the probe finds there.
  wh::GameObject* under = m.host().input().Probe(*screen);
  ASSERT_NE(under, nullptr);
  ASSERT_NE(under->GetComponent<ItemCollect>(), nullptr) << "the probe hit " << under->name;
  m.host().input().PointerDown(*screen);
  m.Frames(1);
  m.host().input().PointerUp(*screen);
  m.Frames(1);
  ASSERT_EQ(m.gm().tileBar.size(), 1u);
  EXPECT_EQ(m.gm().tileBar[0].get(), under);
  // Effect 7 has played once in the whole match, so the early tap made no click either.
  EXPECT_EQ(m.PlayedCount(7), 1);
}

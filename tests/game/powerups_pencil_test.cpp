// The pencil moves copies from the play-area list straight into the bar so that a triple forms:
// with an empty bar three of a randomly drawn kind, with a pair the third of the first pair,
// with neither two more of slot 0's kind. It spends one only when it moved a copy, refuses a
// lost match, and never picks copies the eraser returned, copies that are gone or copies
// already in the bar.
#include "game/match/PowerUps.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
MatchSetup Pencil(int stock, const std::string& word, int eraser = 0) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record(word, 0);
  s.ints[keys::kHint] = stock;
  s.ints[keys::kRestore] = eraser;
  return s;
}
std::vector<int> Kinds(const std::string& letters) {
  std::vector<int> out;
  for (char c : letters) out.push_back(Letter(c));
  return out;
}
}  // namespace

TEST(Pencil, BarShapes) {
  struct Case {
    const char* what;
    std::string word;
    std::string taps;     // tapped into the bar first, in this order
    std::string barThen;  // the bar right after the pencil (entries appended at the end)
    bool spent;
  };
  const Case cases[] = {
      {"a pair and a single: the pair's third", "ABC", "AAB",
       "AAB"
       "A",
       true},
      {"two pairs: only the first counts", "ABC", "BBAA",
       "BBAA"
       "B",
       true},
      {"no pair: two more of slot 0's kind", "ABCD", "BCD",
       "BCD"
       "BB",
       true},
      {"five entries, no pair: slot 0's kind", "ABCDEF", "ABCDE",
       "ABCDE"
       "AA",
       true},
      {"six entries and no pair: nothing", "ABCDEFG", "ABCDEF", "ABCDEF", false},
      {"six entries with a pair: the pair's third", "ABCDEF", "AABCDE",
       "AABCDE"
       "A",
       true},
      {"a triple under way: nothing", "ABC", "BAAA", "BAAA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m(Pencil(2, c.word));
    m.Ready();
    for (char t : c.taps) m.Tap(Letter(t));
    const size_t listed = m.gm().itemsInCurrentLevel.size();
    m.gm().PencilPowerup();
    EXPECT_EQ(m.BarKinds(), Kinds(c.barThen));
    EXPECT_EQ(m.gm().pencilAmount, c.spent ? 1 : 2);
    EXPECT_EQ(prefmanager::instance->Gethintvalue(), c.spent ? 1 : 2);
    EXPECT_EQ(m.gm().itemsInCurrentLevel.size(), listed) << "moved copies stay listed until their merge";
    for (size_t i = c.taps.size(); i < m.gm().tileBar.size(); ++i) {
      wh::GameObject& moved = *m.gm().tileBar[i];
      EXPECT_TRUE(moved.GetComponent<ItemId>()->isInTileBar);
      EXPECT_TRUE(CopyKinematic(moved));
      EXPECT_FALSE(CopyColliderEnabled(moved));
      EXPECT_NEAR(std::abs(glm::dot(moved.transform().rotation(), wh::QuatFromEuler({-70.0f, 180.0f, 0.0f}))),
                  1.0f, 1e-4f);
    }
  }
}

TEST(Pencil, EmptyBarMovesThreeOfOneKindWhichMergeAndLeaveTheList) {
  Match m(Pencil(1, "CAT"));
  m.Ready();
  m.gm().PencilPowerup();
  ASSERT_EQ(m.gm().tileBar.size(), 3u);
  const int k = KindOf(m.gm().tileBar.front());
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{k, k, k}));
  EXPECT_EQ(m.gm().pencilAmount, 0);
  const auto moved = m.gm().tileBar;
  m.Seconds(0.5f);
  EXPECT_TRUE(m.gm().tileBar.empty()) << "they merge like tapped copies";
  EXPECT_EQ(m.gm().numberOfLetterLeft, 2);
  for (const auto& c : moved) EXPECT_FALSE(PowerUps::Holds(m.gm().itemsInCurrentLevel, c.get()));
  EXPECT_EQ(m.gm().itemsInCurrentLevel.size(), 6u);
}

TEST(Pencil, AMergeForgetsOnlyItsOwnCopies) {
  // A word with a letter twice makes six copies of it; after one merge the other three are
  // still listed, so the pencil can still complete them.
  Match m(Pencil(1, "AA"));
  m.Ready();
  m.Merge(Letter('A'));
  EXPECT_EQ(m.gm().itemsInCurrentLevel.size(), 3u);
  m.gm().PencilPowerup();
  EXPECT_EQ(m.BarKinds(), Kinds("AAA"));
  m.Seconds(0.5f);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 0);
}

TEST(Pencil, NeverPicksACopyTheEraserReturned) {
  // B's third copy went back through the eraser: a pair of B cannot be completed, and since
  // only the first pair counts, the pencil does nothing, although an A is listed.
  Match m(Pencil(1, "AB", 1));
  m.Ready();
  const int A = Letter('A'), B = Letter('B');
  m.Tap(B);
  m.gm().EraserPowerup();
  m.Seconds(0.6f);
  m.TapAll({B, B, A, A});
  m.Frames(1);
  ASSERT_EQ(m.BarKinds(), Kinds("BBAA"));
  m.gm().PencilPowerup();
  EXPECT_EQ(m.BarKinds(), Kinds("BBAA"));
  EXPECT_EQ(m.gm().pencilAmount, 1);
}

TEST(Pencil, NeverPicksACopyAlreadyInTheBar) {
  // The first pencil finds only two listed copies of its kind (the third was returned by the
  // eraser); the second pencil sees them as a pair and must not move one of them again.
  Match m(Pencil(2, "A", 1));
  m.Ready();
  m.Tap(Letter('A'));
  m.gm().EraserPowerup();
  m.Seconds(0.2f);
  m.gm().PencilPowerup();
  ASSERT_EQ(m.BarKinds(), Kinds("AA"));
  m.gm().PencilPowerup();
  EXPECT_EQ(m.gm().tileBar.size(), 2u);
  EXPECT_NE(m.gm().tileBar[0], m.gm().tileBar[1]);
  EXPECT_EQ(m.gm().pencilAmount, 1) << "the second pencil moved nothing and spent nothing";
}

TEST(Pencil, RefusesALostMatchAndAListOfGoneCopies) {
  {
    Match m(Pencil(1, "ABCDEFG"));
    m.Ready();
    for (char c : std::string("ABCDEFG")) m.Tap(Letter(c));
    m.Frames(1);
    ASSERT_TRUE(m.gm().gameOver);
    const auto bar = m.gm().tileBar;
    m.gm().PencilPowerup();
    EXPECT_EQ(m.gm().tileBar, bar);
    EXPECT_EQ(m.gm().pencilAmount, 1);
  }
  {
    Match m(Pencil(1, "AB"));
    m.Ready();
    for (const auto& c : m.gm().itemsInCurrentLevel) m.world().Destroy(c.get());
    m.Frames(1);
    m.gm().PencilPowerup();
    EXPECT_TRUE(m.gm().tileBar.empty());
    EXPECT_EQ(m.gm().pencilAmount, 1) << "nothing moved, nothing spent";
  }
}

TEST(Pencil, EmptyStockOpensTheShop) {
  Match m(Pencil(0, "AB"));
  m.Ready();
  wh::GameObject* shop = m.world().CreateObject("ShopStandIn", m.Find("Canvas"));
  shop->SetActive(false);
  m.gm().InGameShowScreen = shop->ref();
  m.gm().PencilPowerup();
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_TRUE(m.gm().tileBar.empty());
}

TEST(Pencil, ACopyMovedBeforeItsColliderWokeKeepsItOff) {
  // Paused, the match does not merge, so the moved copies stand in the bar past the half
  // second at which the set-up wakes every collider.
  struct Unpause {
    ~Unpause() { MenuManager::gameIsPause = false; }
  } unpause;
  Match m(Pencil(1, "AB"));
  m.Frames(1);
  MenuManager::gameIsPause = true;
  m.gm().PencilPowerup();
  ASSERT_EQ(m.gm().tileBar.size(), 3u);
  m.Seconds(0.7f);
  for (const auto& c : m.gm().tileBar)
    EXPECT_FALSE(CopyColliderEnabled(*c)) << "a finger could take it again";
  MenuManager::gameIsPause = false;
  m.Seconds(0.5f);
  EXPECT_TRUE(m.gm().tileBar.empty());
}

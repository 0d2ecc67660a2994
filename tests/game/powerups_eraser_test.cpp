// The eraser: every copy in the bar goes back into the tray as a new copy that flies to one of
// the seven drop points and wakes half a second later, for one unit of stock however many
// copies it returns. The copies of a merge under way stay, and returned entries stop counting
// at once, before the bar lets them go.
#include "engine/ui/Button.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
MatchSetup Eraser(int stock, const std::string& word = "ABCD", int level = 1) {
  MatchSetup s;
  s.level = level;
  s.records[static_cast<size_t>(level)] = Record(word, 0);
  s.ints[keys::kRestore] = stock;
  return s;
}

// Live copies of a kind anywhere in the scene, in the bar or not.
int LiveCopies(Match& m, int kind) {
  int n = 0;
  for (const auto& o : m.world().objects())
    if (!o->destroyPending() && o->activeInHierarchy() && o->GetComponent<ItemCollect>() &&
        KindOf(o->ref()) == kind)
      ++n;
  return n;
}

std::vector<glm::vec3> DropPoints(Match& m) {
  std::vector<glm::vec3> out;
  const auto& t = m.gm().eraserSpawnLocation->transform();
  for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->position());
  return out;
}

// A stand-in for the shop panel: the eraser only has to bring it up in front.
wh::GameObject* Shop(Match& m) {
  wh::GameObject* canvas = m.Find("Canvas");
  wh::GameObject* shop = m.world().CreateObject("ShopStandIn", canvas);
  shop->SetActive(false);
  m.gm().InGameShowScreen = shop->ref();
  return shop;
}

// The tray's inside, from its walls.
struct Box {
  float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
  bool Holds(const glm::vec3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};
Box TrayInside(Match& m) {
  Box b;
  for (wh::GameObject* s : m.world().FindByName("Side")) {
    b.x0 = std::min(b.x0, s->transform().position().x);
    b.x1 = std::max(b.x1, s->transform().position().x);
  }
  for (wh::GameObject* e : m.world().FindByName("End")) {
    b.z0 = std::min(b.z0, e->transform().position().z);
    b.z1 = std::max(b.z1, e->transform().position().z);
  }
  return b;
}
}  // namespace

TEST(Eraser, ReturnsEveryCopyToADropPointForOneUnitOfStock) {
  Match m(Eraser(2));
  m.Ready();
  const int A = Letter('A'), B = Letter('B'), C = Letter('C');
  const auto old = std::vector<wh::GameObject*>{m.Tap(A), m.Tap(B), m.Tap(C)};
  m.Seconds(0.3f);
  const size_t listed = m.gm().itemsInCurrentLevel.size();
  const auto before = m.InPlay(A).size() + m.InPlay(B).size() + m.InPlay(C).size();

  m.gm().EraserPowerup();
  for (wh::GameObject* o : old) EXPECT_FALSE(o->activeSelf()) << "the old copies vanish at once";
  EXPECT_EQ(m.gm().eraserAmount, 1) << "one unit per use, whatever the number of copies";
  EXPECT_EQ(prefmanager::instance->GetRestorevalue(), 1);
  EXPECT_EQ(m.gm().itemsInCurrentLevel.size(), listed) << "returned copies join no list";
  std::vector<wh::GameObject*> back;
  for (int k : {A, B, C})
    for (wh::GameObject* c : m.InPlay(k))
      if (c->transform().localScale() == (c->CompareTag("Letters") ? 0.5f : 0.7f) && !CopyColliderEnabled(*c))
        back.push_back(c);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(m.InPlay(A).size() + m.InPlay(B).size() + m.InPlay(C).size(), before + 3);
  for (wh::GameObject* c : back) EXPECT_FALSE(c->GetComponent<ItemId>()->isInTileBar);

  int elapsed = 0;  // frames since the press
  auto until = [&](float seconds) {
    m.Frames(m.FramesFor(seconds) - elapsed);
    elapsed = m.FramesFor(seconds);
  };
  until(0.08f);
  EXPECT_EQ(m.gm().tileBar.size(), 3u) << "the bar lets its old entries go only after 0.1 s";
  until(0.12f);
  EXPECT_TRUE(m.gm().tileBar.empty());

  // By 0.4 s each new copy stands on a drop point; at 0.5 s its collider wakes.
  until(0.45f);
  const auto drops = DropPoints(m);
  ASSERT_EQ(drops.size(), 7u);
  for (wh::GameObject* c : back) {
    float nearest = 1e9f;
    for (const glm::vec3& d : drops) nearest = std::min(nearest, glm::length(c->transform().position() - d));
    EXPECT_LT(nearest, 1e-3f) << "a returned copy lands on one of the seven drop points";
    EXPECT_FALSE(CopyColliderEnabled(*c)) << "not tappable before half a second";
  }
  until(0.52f);
  for (wh::GameObject* c : back) EXPECT_TRUE(CopyColliderEnabled(*c));

  // They fall into the tray and can be tapped like any other copy.
  m.Seconds(2.0f);
  const Box tray = TrayInside(m);
  for (wh::GameObject* c : back) EXPECT_TRUE(tray.Holds(c->transform().position())) << c->name;
  wh::GameObject* again = m.Tap(A);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(m.gm().tileBar.back().get(), again);
}

TEST(Eraser, DropPointsLieInsideTheTray) {
  Match m(Eraser(0));
  m.Ready();
  const Box tray = TrayInside(m);
  const auto drops = DropPoints(m);
  ASSERT_EQ(drops.size(), 7u);
  for (const glm::vec3& d : drops) {
    EXPECT_TRUE(tray.Holds(d)) << d.x << ", " << d.z;
    EXPECT_GT(d.y, m.Find("Floor")->transform().position().y);
  }
}

TEST(Eraser, RefusalsSpendNothing) {
  struct Case {
    const char* what;
    int stock;
    int taps;  // copies tapped into the bar first
    bool lose;
    bool shopOpens;
  };
  const Case cases[] = {
      {"empty stock opens the shop, even with an empty bar", 0, 0, false, true},
      {"empty stock opens the shop with copies in the bar", 0, 2, false, true},
      {"empty bar", 2, 0, false, false},
      {"lost match", 2, 7, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m(Eraser(c.stock, "ABCDEFG"));
    m.Ready();
    wh::GameObject* shop = Shop(m);
    const std::string word = "ABCDEFG";
    for (int i = 0; i < c.taps; ++i) m.Tap(Letter(word[static_cast<size_t>(i)]));
    m.Frames(1);
    ASSERT_EQ(m.gm().gameOver, c.lose);
    const auto bar = m.gm().tileBar;
    m.gm().EraserPowerup();
    EXPECT_EQ(shop->activeSelf(), c.shopOpens);
    if (c.shopOpens) {
      EXPECT_EQ(shop->transform().GetSiblingIndex(), shop->transform().parent()->childCount() - 1);
    }
    m.Seconds(0.2f);
    EXPECT_EQ(m.gm().tileBar, bar);
    for (const auto& e : bar) EXPECT_TRUE(e->activeSelf());
    EXPECT_EQ(m.gm().eraserAmount, c.stock);
    EXPECT_EQ(prefmanager::instance->GetRestorevalue(), c.stock);
  }
}

TEST(Eraser, WithNoShopInTheSceneAnEmptyStockOnlyLogs) {
  Match m(Eraser(0));
  m.Ready();
  m.gm().InGameShowScreen = {};  // a scene built without the shop
  m.Tap(Letter('A'));
  m.gm().EraserPowerup();
  m.Seconds(0.2f);
  EXPECT_EQ(m.gm().tileBar.size(), 1u);
  EXPECT_TRUE(m.Logged("No power-up left, and this scene has no shop to open"));
}

TEST(Eraser, LeavesAPendingMergeAloneAndReturnsTheRest) {
  Match m(Eraser(1, "AB"));
  m.Ready();
  const int A = Letter('A'), B = Letter('B');
  wh::GameObject* b = m.Tap(B);
  m.TapAll({A, A, A});
  m.Frames(1);
  ASSERT_TRUE(m.gm().isMerging);
  const auto triple = m.gm().collectedList;

  m.gm().EraserPowerup();
  EXPECT_FALSE(b->activeSelf());
  for (const auto& e : triple) EXPECT_TRUE(e->activeSelf()) << "the merge's copies stay in the bar";
  EXPECT_EQ(m.gm().eraserAmount, 0);
  m.Seconds(0.5f);
  EXPECT_TRUE(m.gm().tileBar.empty());
  EXPECT_EQ(m.gm().numberOfLetterLeft, 1) << "the merge counted A once";
  EXPECT_EQ(LiveCopies(m, A), 1) << "only the letter placed in the word; no A came back to the tray";
  EXPECT_EQ(m.InPlay(B).size(), 3u);

  // The level can still be won: the three B lie in the tray.
  m.Seconds(0.3f);
  m.Merge(B);
  m.Frames(1);
  EXPECT_EQ(m.gm().numberOfLetterLeft, 0);
}

TEST(Eraser, ATapInTheClearingWindowCountsAndStays) {
  Match m(Eraser(1, "ABC"));
  m.Ready();
  const int A = Letter('A'), B = Letter('B'), C = Letter('C');
  m.TapAll({A, A, B, B, C, C});
  m.Frames(1);
  m.gm().EraserPowerup();
  // The bar lists six old entries and a new one, but only the new one counts: no loss, no merge.
  wh::GameObject* late = m.Tap(A);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(m.gm().tileBar.size(), 7u);
  m.Frames(2);
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_FALSE(m.gm().isMerging);
  m.Seconds(0.15f);
  ASSERT_EQ(m.gm().tileBar.size(), 1u) << "the delayed clear takes out only what the eraser returned";
  EXPECT_EQ(m.gm().tileBar.front().get(), late);
  m.Seconds(0.3f);
  EXPECT_LT(glm::length(late->transform().position() - m.BarSlot(0)), 0.05f) << "it glides to slot 0";
}

TEST(Eraser, TheHudsEraserButtonCallsIt) {
  Match m(Eraser(3));
  m.Ready();
  m.Tap(Letter('A'));
  wh::GameObject* button = m.Find("Eraser");
  ASSERT_NE(button, nullptr);
  button->GetComponent<wh::Button>()->onClick.Invoke();
  EXPECT_EQ(m.gm().eraserAmount, 2);
  m.Seconds(0.2f);
  EXPECT_TRUE(m.gm().tileBar.empty());
}

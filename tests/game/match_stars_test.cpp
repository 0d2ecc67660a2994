// Stars and combo: what each merge pays, how the combo grows and ends, how long each star image
// flies, and where a merge's star points are placed.
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/match/ComboBarController.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
MatchSetup Word(const std::string& word, int stars = 0, float dt = 1.0f / 60.0f) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record(word, 0);
  s.ints[keys::kStars] = stars;
  s.dt = dt;
  return s;
}
int SavedStars() {
  return prefmanager::instance->GetStarvalue();
}
// The effects played from index `from` on.
std::vector<int> EffectsFrom(const Match& m, size_t from) {
  auto p = m.Played();
  return {p.begin() + static_cast<std::ptrdiff_t>(std::min(from, p.size())), p.end()};
}
}  // namespace

TEST(Stars, ComboGrowsWhileMergesFollowWithinTheBarsTimeAndEndsWhenItDrains) {
  Match m(Word("ABCD", 10));
  m.Ready();
  GameManager& gm = m.gm();
  ComboBarController& bar = *gm.comboBarController;
  wh::Text& label = *bar.comboText;
  ASSERT_FLOAT_EQ(bar.speed, 1.0f);

  // A lone merge: effect 6, one star.
  size_t mark = m.Played().size() + 3;  // after the three tap clicks
  m.Merge(Letter('A'));
  EXPECT_EQ(EffectsFrom(m, mark), (std::vector<int>{6}));
  EXPECT_EQ(GameManager::comboCounter, 1);
  EXPECT_EQ(gm.collectedStars, 6);
  EXPECT_EQ(SavedStars(), 11);
  EXPECT_EQ(LabelOf(MenuManager::instance->totalPointText), "11");
  EXPECT_EQ(gm.stars().size(), 1u);
  EXPECT_FLOAT_EQ(bar.filledComboBar->fillAmount.value(), 0.0f);

  // Armed: nothing drains, so the next merge is a combo however late it comes.
  m.Seconds(3.0f);
  EXPECT_EQ(GameManager::comboCounter, 1);
  EXPECT_FALSE(label.gameObject().activeSelf());
  mark = m.Played().size() + 3;
  m.Merge(Letter('B'));
  EXPECT_EQ(EffectsFrom(m, mark), (std::vector<int>{3, 4}));
  EXPECT_FLOAT_EQ(bar.filledComboBar->fillAmount.value(), 1.0f);
  EXPECT_EQ(gm.collectedStars, 9);
  EXPECT_EQ(SavedStars(), 13);
  EXPECT_EQ(gm.stars().size(), 3u);
  m.Frames(1);
  EXPECT_TRUE(label.gameObject().activeSelf());
  EXPECT_EQ(label.text, "Combo x2");
  m.Seconds(0.1f);
  for (const auto& s : gm.stars())
    EXPECT_TRUE(s->activeSelf()) << "the flight flies every image of the match";

  // A third merge inside the bar's second.
  m.Merge(Letter('C'));
  EXPECT_FLOAT_EQ(bar.filledComboBar->fillAmount.value(), 1.0f);
  EXPECT_EQ(SavedStars(), 16);
  EXPECT_EQ(gm.stars().size(), 6u);
  m.Frames(1);
  EXPECT_EQ(label.text, "Combo x3");

  // The bar drains in `speed` seconds and the combo is over.
  m.Seconds(0.85f);
  EXPECT_EQ(GameManager::comboCounter, 3);
  m.Seconds(0.2f);
  EXPECT_EQ(GameManager::comboCounter, 0);
  EXPECT_FALSE(label.gameObject().activeSelf());
  mark = m.Played().size() + 3;
  m.Merge(Letter('D'));
  EXPECT_EQ(EffectsFrom(m, mark), (std::vector<int>{6}));
  EXPECT_EQ(SavedStars(), 17);
  EXPECT_EQ(gm.stars().size(), 7u);
}

TEST(Stars, EachImageOfAFlightTakesTwoHundredthsLongerAndTheEleventhStartsOver) {
  const float dt = 0.002f;
  Match m(Word("AB", 0, dt));
  m.Ready();
  GameManager& gm = m.gm();
  // Mid-combo after ten merges (a full bar keeps it alive): the eleventh makes eleven images.
  GameManager::comboCounter = 10;
  gm.comboBarController->filledComboBar->fillAmount = 1.0f;
  m.TapAll({Letter('A'), Letter('A'), Letter('A')});
  while (gm.stars().empty()) m.Frames(1);
  ASSERT_EQ(gm.stars().size(), 11u);
  EXPECT_EQ(SavedStars(), 11);
  const auto images = gm.stars();
  std::vector<double> shown(images.size(), -1), hidden(images.size(), -1);
  for (int f = 0; f < m.FramesFor(1.0f); ++f) {
    m.Frames(1);
    const double now = m.world().time.realtime;
    for (size_t i = 0; i < images.size(); ++i) {
      if (shown[i] < 0 && images[i]->activeSelf()) shown[i] = now;
      if (shown[i] >= 0 && hidden[i] < 0 && !images[i]->activeSelf()) hidden[i] = now;
    }
  }
  for (size_t i = 0; i < images.size(); ++i) {
    const double expected = i < 10 ? 0.30 + 0.02 * static_cast<double>(i) : 0.30;
    ASSERT_GE(shown[i], 0) << "image " << i;
    ASSERT_GE(hidden[i], 0) << "image " << i;
    EXPECT_NEAR(hidden[i] - shown[i], expected, 1.5 * dt) << "image " << i;
  }
}

TEST(Stars, StarOffsetFollowsTheLastBarEntryAtTheMiddlesPlace) {
  const int A = Letter('A');
  const struct {
    const char* name;
    int first;      // bar index of the triple's first entry
    bool together;  // the outer two have reached the middle one
    float offset;
  } cases[] = {
      {"slots 0-2, apart", 0, false, 0.0f},          {"slots 0-2, joined", 0, true, 0.278574f},
      {"slots 1-3, apart", 1, false, 0.278574f},     {"slots 1-3, joined", 1, true, 2 * 0.328574f},
      {"slots 3-5, apart", 3, false, 3 * 0.328574f}, {"slots 3-5, joined", 3, true, 4 * 0.328574f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match m(Word("ABCD"));
    m.Ready();
    GameManager& gm = m.gm();
    // Lay the bar out by hand: the tick is held by the pause, the merge step is started directly.
    std::vector<int> kinds;
    for (int i = 0; i < c.first; ++i) kinds.push_back(Letter("BCD"[i]));
    for (int i = 0; i < 3; ++i) kinds.push_back(A);
    m.TapAll(kinds);
    MenuManager::gameIsPause = true;
    std::vector<wh::Ref<wh::GameObject>> three;
    for (size_t n = 0; n < gm.tileBar.size(); ++n) {
      wh::GameObject* o = gm.tileBar[n].get();
      o->GetComponent<ItemId>()->isInTileBar = false;
      o->transform().SetPosition({2.0f - 0.7f * static_cast<float>(n), 0.5f, -10.0f});
      if (KindOf(gm.tileBar[n]) == A) three.push_back(gm.tileBar[n]);
    }
    const glm::vec3 middle = three[1]->transform().position();
    if (c.together)
      for (auto& o : three) o->transform().SetPosition(middle);
    gm.collectedList = three;
    gm.starOffset = 99.0f;
    gm.StartCoroutine(GameManager::kMergeItemDelay);
    m.Seconds(0.1f);
    EXPECT_NEAR(gm.starOffset, c.offset, 1e-5f);
    auto points = m.world().FindComponents<WorldSpaceToUI>(false);
    ASSERT_EQ(points.size(), 1u);
    const glm::vec3 p = points[0]->transform().position();
    EXPECT_NEAR(p.x, c.offset + middle.x - 0.641426f, 1e-4f);
    EXPECT_NEAR(p.y, middle.y - 3.18f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  }
}

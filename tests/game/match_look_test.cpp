// What the match shows, in the scene rather than in pixels: the word board and its letters lie
// below the HUD and the combo strip lies off the heap at the portrait canvas; the bar warns as it
// fills; a loss is told by its cause before the pop-up and in it; the lose pop-up closes ranks;
// the back key pauses or closes the panel on top; a merged letter flies in an arc and pops.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/match/MergeSequence.h"
#include "game/match/TileBar.h"
#include "game/match/Timer.h"
#include "game/ui/LossCue.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {

// Screen rows (window pixels, y down) covered by an object's meshes, its children's included.
struct Rows {
  // Starts inverted, so the first point added sets both ends. A Rows that nothing was added to
  // keeps top above bottom, and the check that top is less than bottom uses this to tell that
  // nothing was found.
  float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
};
// Projects the corners of each mesh's bounding box, not its vertices, so the rows can reach a
// little past what is drawn. Inactive children and disabled renderers are counted too.
void AddRows(const wh::Camera& cam, const wh::GameObject& o, Rows& r) {
  if (const auto* mr = o.GetComponent<wh::MeshRenderer>(); mr && mr->mesh) {
    const glm::vec3 lo = mr->mesh->boundsMin, hi = mr->mesh->boundsMax;
    for (int c = 0; c < 8; ++c) {
      // The three bits of c pick the low or high end of each axis: c = 5 (binary 101) gives hi.x,
      // lo.y, hi.z.
      const glm::vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
      // A corner with no screen point is left out and does not stretch the rows.
      if (auto s = cam.WorldToScreenPoint(o.transform().TransformPoint(corner))) {
        r.top = std::min(r.top, s->y);
        r.bottom = std::max(r.bottom, s->y);
      }
    }
  }
  for (int i = 0; i < o.transform().childCount(); ++i)
    AddRows(cam, o.transform().GetChild(i)->gameObject(), r);
}
// A missing name fails the test here and yields the inverted, empty Rows, so later comparisons on
// the result mean nothing.
Rows RowsOf(Match& m, const std::string& name) {
  Rows r;
  wh::GameObject* o = m.Find(name);
  EXPECT_NE(o, nullptr) << name;
  if (o) AddRows(*m.world().FindComponent<wh::Camera>(), *o, r);
  return r;
}
// Window rows of a UI object at the 540 x 960 window (half the canvas, y down from the top).
Rows UiRows(Match& m, const std::string& name) {
  wh::GameObject* o = m.Find(name);
  EXPECT_NE(o, nullptr) << name;
  if (!o) return {};
  // The world rect has y up from the canvas centre, and the top edge lies at 960. With y = 900 and
  // h = 60 the rows are (960 - 960) / 2 = 0 to (960 - 900) / 2 = 30.
  const wh::Rect r = o->GetComponent<wh::RectTransform>()->WorldRect();
  return {(960.0f - (r.y + r.h)) * 0.5f, (960.0f - r.y) * 0.5f};
}

// Reads the colour from the slot's "Tile" child, as the slot object itself is only the place a
// copy goes to. Slots count from 0.
glm::vec4 TileColour(Match& m, int slot) {
  wh::Transform* tile = m.gm().targetBar->transform().GetChild(slot)->Find("Tile");
  return tile->gameObject().GetComponent<wh::MeshRenderer>()->colour;
}

void PressBack(Match& m) {
  m.world().GetSystem<wh::InputSystem>()->BackPressed();
  m.Frames(1);
}

// An active panel that is still sliding in does not count as open, so callers wait out the slide
// before they ask.
bool Open(Match& m, const std::string& panel) {
  wh::GameObject* p = m.Find(panel);
  return p && p->activeSelf() && std::abs(p->transform().localPosition().x) < 1.0f;
}

}  // namespace

TEST(MatchLook, TheWordBoardAndItsLettersLieBelowTheHudAndTheComboStripOffTheHeap) {
  // One word for each length from 3 to 7. PENGUIN holds N twice, so that letter is merged twice,
  // from six copies.
  for (const char* word : {"CAT", "GOAT", "ZEBRA", "PLANET", "PENGUIN"}) {
    SCOPED_TRACE(word);
    MatchSetup s;
    s.records = Records(60, word, 0);
    Match m(s);
    m.Ready();
    const float hudBottom = UiRows(m, "Top").bottom, powerUpsTop = UiRows(m, "Buttom").top;
    // Place every letter of the word (three copies each), then let the last glide end.
    for (char c : std::string(word)) m.Merge(Letter(c));
    // Merge returns once the kind has left the bar, and by then the merged letter may still be on
    // its way. The slot test below allows only 0.01 of distance, so the glide has to be over.
    m.Seconds(0.5f);
    const Rows board = RowsOf(m, "WordBoard");
    EXPECT_GT(board.top, hudBottom) << "the board starts below the HUD's top bar";
    Rows letters;
    int placed = 0;
    for (const auto& o : m.world().objects()) {
      // Loose copies in the heap pass this filter as well; only the distance to a letter slot
      // tells a placed letter from them.
      if (!o->activeInHierarchy() || o->transform().parent() || !o->GetComponent<ItemId>()) continue;
      // All seven slots are tried because a short word does not begin at slot 0: the C of CAT goes
      // to slot 2.
      for (int slot = 0; slot < 7; ++slot)
        if (glm::distance(o->transform().position(), m.LetterSlot(slot)) < 0.01f) {
          AddRows(*m.world().FindComponent<wh::Camera>(), *o, letters);
          ++placed;
        }
    }
    EXPECT_EQ(placed, static_cast<int>(std::string(word).size()));
    ASSERT_LT(letters.top, letters.bottom) << "no placed letter found";
    EXPECT_GT(letters.top, hudBottom) << "every placed letter shows whole under the HUD";
    const Rows combo = UiRows(m, "Track"), rim = RowsOf(m, "Tray");
    // Rows grow downwards, so these two checks put the strip between the board and the tray, with
    // two pixels of overlap allowed at the board.
    EXPECT_GE(combo.top, board.bottom - 2.0f) << "the combo strip does not cover the word";
    EXPECT_LE(combo.bottom, rim.top) << "nor the tray and its heap";
    EXPECT_LT(RowsOf(m, "TargetBar").bottom, powerUpsTop) << "the tile bar stays in view";
  }
}

TEST(MatchLook, TheLastTwoFreeSlotsOfTheBarWearTheWarningTint) {
  MatchSetup s;
  s.records = Records(60, "ABCDEFG", 0);
  Match m(s);
  m.Ready();
  // Six different letters: no triple forms, so each tap leaves one more copy in the bar, and the
  // seventh, which would end the match, is never tapped.
  const std::string letters = "ABCDEF";
  for (size_t n = 0; n < letters.size(); ++n) {
    m.Tap(Letter(letters[n]));
    m.Frames(2);
    const int used = static_cast<int>(n) + 1, free = 7 - used;
    for (int slot = 0; slot < 7; ++slot) {
      // With 4 used, 3 are free and no slot is tinted; with 5 used, 2 are free and slots 5 and 6
      // are; with 6 used, only slot 6 is.
      const bool warned = free <= 2 && slot >= used;
      EXPECT_EQ(TileColour(m, slot), warned ? TileBar::kWarnColour : TileBar::kSlotColour)
          << used << " in the bar, slot " << slot;
    }
  }
}

TEST(MatchLook, ALossShowsItsCauseBeforeAndInTheLosePopup) {
  struct Case {
    const char* what;
    bool byTime;
    const char* banner;
    const char* title;
  };
  for (const Case& c : {Case{"bar full", false, "BAR FULL!", "THE BAR IS FULL"},
                        Case{"time out", true, "TIME'S UP!", "OUT OF TIME"}}) {
    SCOPED_TRACE(c.what);
    MatchSetup s;
    s.records = Records(60, "ABCDEFG", 0);
    // Enough for the paid continue at the end; with too few coins the not-enough-coins card would
    // come instead.
    s.ints[keys::kCoins] = 500;
    Match m(s);
    m.Ready();
    // Read before the loss, as the place the bar must return to once its shake is over.
    const glm::vec3 barRest = m.gm().targetBar->transform().localPosition();
    // 0.01 s is less than one frame of 1/60 s, so the next tick ends the match. In the other case
    // seven different letters fill the bar with no triple to clear it.
    if (c.byTime)
      m.gm().timer->timeRemaining = 0.01f;
    else
      for (char l : std::string("ABCDEFG")) m.Tap(Letter(l));
    m.Frames(3);
    ASSERT_TRUE(m.gm().gameOver);
    auto* cue = m.world().FindComponent<LossCue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->cause(), c.byTime ? LossCue::Cause::TimeOut : LossCue::Cause::BarFull);
    m.Seconds(0.1f);
    EXPECT_NE(m.gm().targetBar->transform().localPosition(), barRest) << "the bar shakes";
    m.Seconds(0.5f);
    // Compared exactly: the shake must put the stored position back, not end near it, or repeated
    // losses would make the bar drift.
    EXPECT_EQ(m.gm().targetBar->transform().localPosition(), barRest) << "once";
    EXPECT_TRUE(cue->banner->activeInHierarchy());
    EXPECT_EQ(cue->bannerText->text, c.banner);
    EXPECT_GT(cue->dim->color.a, 0.3f) << "the heap dims";
    EXPECT_NE(TileColour(m, 0), TileBar::kSlotColour) << "the bar's slots flash";
    // With the waits above this makes 2.2 s since the loss, past the two seconds the pop-up takes
    // to come.
    m.Seconds(1.6f);
    ASSERT_TRUE(Open(m, "LosePopup") || m.Find("LosePopup")->activeSelf());
    EXPECT_EQ(cue->popupTitle->text, c.title);
    // The title is read again by its path in the card, so the text the cue holds is shown to be
    // the one in the pop-up.
    EXPECT_EQ(m.Find("LosePopup")
                  ->transform()
                  .Find("Card/Ribbon/Title")
                  ->gameObject()
                  .GetComponent<wh::Text>()
                  ->text,
              c.title);
    EXPECT_FALSE(cue->banner->activeInHierarchy()) << "the banner gives way to the pop-up";
    m.Seconds(1.0f);
    m.flow().ContinueButtonPay();
    m.Seconds(2.0f);
    EXPECT_FALSE(m.gm().gameOver);
    EXPECT_EQ(cue->cause(), LossCue::Cause::None) << "a continue takes the cue back";
    EXPECT_EQ(cue->dim->color.a, 0.0f);
    EXPECT_EQ(TileColour(m, 0), TileBar::kSlotColour);
  }
}

TEST(MatchLook, TheLosePopupsButtonsCloseRanksWhenTheAdOfferHides) {
  MatchSetup s;
  Match m(s);
  m.Ready();
  m.gm().timer->timeRemaining = 0.01f;
  // Covers the two seconds before the pop-up comes and its slide into place.
  m.Seconds(3.5f);
  wh::GameObject* card = m.Find("LosePopup")->transform().Find("Card")->gameObject().ref().get();
  // Anchored y grows upwards, so the asserts below state the order from the top: UseCoins,
  // WatchAd, Home.
  auto y = [&](const char* b) {
    return card->transform().Find(b)->gameObject().GetComponent<wh::RectTransform>()->anchoredPosition().y;
  };
  const float adY = y("WatchAd"), homeY = y("Home"), coinsY = y("UseCoins");
  ASSERT_GT(coinsY, adY);
  ASSERT_GT(adY, homeY);
  // Hidden by hand, so the test needs no real reason for the offer to go; one frame is enough for
  // the buttons to be laid out again.
  card->transform().Find("WatchAd")->gameObject().SetActive(false);
  m.Frames(1);
  EXPECT_EQ(y("UseCoins"), coinsY);
  EXPECT_GT(y("Home"), homeY + 100.0f) << "HOME moves up into the gap";
  EXPECT_LT(y("Home"), coinsY);
  // The continue button carries its price with a coin.
  wh::Transform* useCoins = card->transform().Find("UseCoins");
  EXPECT_NE(useCoins->Find("Coin"), nullptr);
  EXPECT_EQ(useCoins->Find("Price")->gameObject().GetComponent<wh::Text>()->text, "100");
}

TEST(MatchLook, TheBackKeyPausesAndClosesThePanelOnTop) {
  MatchSetup s;
  Match m(s);
  m.Ready();
  PressBack(m);
  m.Seconds(1.2f);
  EXPECT_TRUE(MenuManager::gameIsPause);
  EXPECT_TRUE(Open(m, "PauseScreen")) << "Esc in play pauses";
  PressBack(m);
  m.Seconds(1.2f);
  EXPECT_FALSE(MenuManager::gameIsPause) << "Esc on the pause screen resumes";
  EXPECT_FALSE(m.Find("PauseScreen")->activeSelf());

  // Over the lose pop-up it does nothing (no pause behind it); over the not-enough-coins card
  // stacked on it, it closes that card only.
  m.gm().timer->timeRemaining = 0.01f;
  m.Seconds(3.5f);
  ASSERT_TRUE(Open(m, "LosePopup"));
  PressBack(m);
  m.Seconds(1.2f);
  EXPECT_TRUE(Open(m, "LosePopup"));
  EXPECT_FALSE(m.Find("PauseScreen")->activeSelf());
  // With no coins the paid continue opens the not-enough-coins card over the pop-up instead of
  // taking the price.
  m.flow().goldCoin = 0;
  m.flow().ContinueButtonPay();
  m.Seconds(1.2f);
  ASSERT_TRUE(Open(m, "NotEnoughCoins"));
  PressBack(m);
  m.Seconds(1.2f);
  EXPECT_FALSE(m.Find("NotEnoughCoins")->activeSelf());
  EXPECT_TRUE(Open(m, "LosePopup"));
}

TEST(MatchLook, AMergedLetterFliesToItsSlotInAnArcAndSettlesWithAPop) {
  MatchSetup s;
  s.records = Records(60, "CAT", 0);
  Match m(s);
  m.Ready();
  // The heap's copies of C and the three tapped ones are all in this set, so a live C outside it
  // can only be the merged letter.
  std::set<const wh::GameObject*> before;
  for (const auto& o : m.world().objects()) before.insert(o.get());
  m.TapAll({Letter('C'), Letter('C'), Letter('C')});
  // Run to the frame on which the merged letter is made: a new copy of C.
  wh::GameObject* letter = nullptr;
  for (int f = 0; f < m.FramesFor(1.0f) && !letter; ++f) {
    m.Frames(1);
    for (const auto& o : m.world().objects())
      if (!before.count(o.get()) && o->activeInHierarchy() && KindOf(o->ref()) == Letter('C'))
        letter = o.get();
  }
  ASSERT_NE(letter, nullptr);
  const glm::vec3 from = letter->transform().position(), to = m.LetterSlot(2);
  const float size = MergeSequence::kWordLetterScale;
  float highest = -1.0f, largest = 0.0f;
  // Exactly the glide's length in whole frames, so the last pass of the loop leaves the letter
  // where and as large as it must stay.
  const int frames = m.FramesFor(MergeSequence::kPlaceGlide);
  for (int f = 0; f < frames; ++f) {
    m.Frames(1);
    const glm::vec3 p = letter->transform().position();
    // How far along the straight path the letter is, from 0 to 1. From (0,0,0) to (4,0,0), a
    // letter at (1,2,0) gives 4 / 16 = 0.25; the path's height there is 0, so the rise is 2.
    const float along =
        glm::clamp(glm::dot(p - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
    highest = std::max(highest, p.y - glm::mix(from, to, along).y);
    largest = std::max(largest, letter->transform().localScale());
  }
  EXPECT_GT(highest, 1.0f) << "the flight rises well above the straight path";
  EXPECT_GT(largest, size * 1.2f) << "and the letter swells past the word's size as it lands";
  EXPECT_LT(glm::distance(letter->transform().position(), to), 1e-3f) << "in the same glide's time";
  EXPECT_FLOAT_EQ(letter->transform().localScale(), size) << "settled at the size that fills its slot";
}

// The result screens in the real match scene: the win pop-up's texts and its 2-second button
// lock, what each of its buttons does (and that "Restart" pays nothing), the lose pop-up's coins
// and its way home, and the new-items screen's pictures at the milestones (level 15 shows
// pictures 12 to 17, made from the item templates themselves) with its hand-over to the win
// pop-up.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/LevelCompletedController.h"
#include "game/screens/LevelFailedController.h"
#include "game/screens/UiUtil.h"
#include "game/screens/UnlockedNewItemsController.h"
#include "game/screens/UnlockedNewItemsPictures.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// Gives the records the one-letter word "A", so a single merge wins the level. With the default 30
// coins and the 2 a win pays, the saved total becomes 32.
MatchSetup WinSetup(int level, int coins = 30, int stars = 40) {
  MatchSetup s;
  s.level = level;
  s.records = Records(60, "A", 0);
  s.ints = {{keys::kCoins, coins}, {keys::kStars, stars}};
  return s;
}

// Wins the one-letter level and runs to the frame on which the result screen opens.
void WinToScreen(Match& m) {
  m.Ready();
  m.Merge(Letter('A'));
  // Advances one frame at a time and stops on the frame that sets the pause flag, so the waits in
  // the tests count from the moment the screen opens. The 1.5 s limit keeps a match that is not
  // won from looping forever.
  for (int f = 0; f < m.FramesFor(1.5f) && !MenuManager::gameIsPause; ++f) m.Frames(1);
  // An ASSERT returns from the function it stands in, which is why this helper returns void. A
  // failure ends the helper, not the test that called it.
  ASSERT_TRUE(MenuManager::gameIsPause);
}

// The popup must exist and carry this controller, as the result is dereferenced without a check.
LevelCompletedController& Win(Match& m) {
  return *m.flow().WinPopup->GetComponent<LevelCompletedController>();
}
UnlockedNewItemsController& NewItems(Match& m) {
  return *m.flow().UnlockedNewItemsScreen->GetComponent<UnlockedNewItemsController>();
}

// The last child of the parent counts as the front one. An inactive panel or one without a parent
// is never in front.
bool InFront(wh::GameObject* panel) {
  wh::Transform* parent = panel->transform().parent();
  return panel->activeSelf() && parent && parent->GetChild(parent->childCount() - 1) == &panel->transform();
}

// Returns a shared pointer, so a picture remembered by a test stays alive after the slot has been
// given another one.
std::shared_ptr<const wh::Sprite> Picture(const wh::Ref<wh::GameObject>& slot) {
  return slot->GetComponent<wh::UiImage>()->sprite;
}
}  // namespace

TEST(WinPopup, ShowsTheSavedTotalsAndTheFixedRewardsAndLocksItsButtonsForTwoSeconds) {
  // Level 12 is not a multiple of five, so the win leads straight to this pop-up and not to the
  // new-items screen first.
  Match m(WinSetup(12));
  WinToScreen(m);
  LevelCompletedController& w = Win(m);
  // The win paid 2 coins and a star before the pop-up opened.
  EXPECT_EQ(LabelOf(w.totalCoins), std::to_string(wh::Prefs::GetInt(keys::kCoins, -1)));
  EXPECT_EQ(LabelOf(w.totalStars), std::to_string(wh::Prefs::GetInt(keys::kStars, -1)));
  // The 30 coins of the setup plus the 2 paid for the win. The reward of 50 shown below is not yet
  // part of it: that is paid when "NextLevel" is pressed.
  EXPECT_EQ(LabelOf(w.totalCoins), "32");
  EXPECT_EQ(LabelOf(w.rewardedStars), "5");
  EXPECT_EQ(LabelOf(w.rewardedCoins), "50");
  EXPECT_EQ(LabelOf(w.HiddenWord), "");
  const auto buttons = {w.Home, w.Restart, w.Leader, w.Next};
  for (const auto& b : buttons) ASSERT_TRUE(b);
  // 1.95 s is just inside the lock and the further 0.1 s brings it to 2.05 s, just past it.
  m.Seconds(1.95f);
  for (const auto& b : buttons) EXPECT_FALSE(b->IsInteractable()) << b->gameObject().name;
  m.Seconds(0.1f);
  for (const auto& b : buttons) EXPECT_TRUE(b->IsInteractable()) << b->gameObject().name;
  // A second opening locks them again.
  m.flow().WinPopup->SetActive(false);
  m.flow().WinPopup->SetActive(true);
  m.Frames(1);
  for (const auto& b : buttons) EXPECT_FALSE(b->IsInteractable()) << b->gameObject().name;
}

TEST(WinPopup, LeaderBoardAndUnknownNamesOnlyClick) {
  Match m(WinSetup(3));
  WinToScreen(m);
  // Waits out the button lock, so that a name without effect cannot be put down to the lock.
  m.Seconds(2.1f);
  GameManager* before = GameManager::instance;
  // "nextlevel" differs from the real button name only in its capital letters, so names have to
  // match exactly.
  for (const char* name : {"LeaderBoard", "nextlevel", ""}) {
    const int clicks = m.PlayedCount(2);
    Win(m).OnBtnClick(name);
    EXPECT_EQ(m.PlayedCount(2), clicks + 1) << name;
  }
  wh::GameObject* leaves = Win(m).LeavesAnimationScreen.get();
  EXPECT_FALSE(leaves->activeSelf());
  // A scene button acts after 2 s, so a change set off by mistake would have shown within these 3
  // s.
  m.Seconds(3.0f);
  EXPECT_EQ(GameManager::instance, before) << "no scene change";
  EXPECT_TRUE(m.flow().WinPopup->activeSelf());
  EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, -1), 3);
}

TEST(WinPopup, EachSceneButtonClosesTheLeavesAndChangesTheSceneTwoSecondsLater) {
  struct Case {
    const char* button;
    int scene;       // the scene index once it has changed
    int savedLevel;  // "SavedLevel" afterwards
    int coinsAdded;  // on top of what the won level paid
    int starsAdded;
  };
  // Only "NextLevel" moves the saved level on, from 12 to 13, and only it pays the 50 coins and 5
  // stars.
  const Case cases[] = {
      {"NextLevel", 1, 13, 50, 5},
      {"Restart", 1, 12, 0, 0},
      {"Home", 0, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Match m(WinSetup(12, 30, 40));
    WinToScreen(m);
    m.Seconds(2.1f);
    const std::uint64_t before = m.gm().gameObject().id();
    // What the won level paid (2 coins, a star, the merge's stars) is already saved.
    const int coins = wh::Prefs::GetInt(keys::kCoins, -1), stars = wh::Prefs::GetInt(keys::kStars, -1);
    EXPECT_EQ(coins, 32);
    Win(m).OnBtnClick(c.button);
    wh::GameObject* leaves = Win(m).LeavesAnimationScreen.get();
    EXPECT_TRUE(InFront(leaves)) << "the leaves close over the screen at once";
    // Just short of the 2 s, the old scene must still stand with the same GameManager. The wait
    // after it ends at 3.15 s, well past the change.
    m.Seconds(1.95f);
    EXPECT_EQ(m.gm().gameObject().id(), before);
    EXPECT_EQ(m.world().activeSceneIndex(), 1);
    m.Seconds(1.2f);
    EXPECT_EQ(m.world().activeSceneIndex(), c.scene);
    // "Restart" and "NextLevel" end in the same scene index they began in, so only a new id proves
    // the reload. After "Home" the match scene is gone and these checks do not apply.
    if (c.scene == 1) {
      ASSERT_NE(GameManager::instance, nullptr);
      EXPECT_NE(m.gm().gameObject().id(), before) << "the match scene was built again";
      EXPECT_EQ(GameManager::levelNo, c.savedLevel);
    }
    EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, -1), c.savedLevel);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, -1), coins + c.coinsAdded);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kStars, -1), stars + c.starsAdded);
  }
}

TEST(LosePopup, ShowsTheSavedCoinsAndHomeGoesToTheMenuBehindTheLeaves) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record("ABCDEFG", 0);
  s.ints[keys::kCoins] = 64;
  Match m(s);
  m.Ready();
  m.FillBarToLose();
  auto* lose = m.flow().losePopup->GetComponent<LevelFailedController>();
  ASSERT_TRUE(m.flow().losePopup->activeSelf());
  // The static instance has to be the controller of this scene's pop-up.
  EXPECT_EQ(LevelFailedController::instance, lose);
  EXPECT_EQ(LabelOf(lose->totalCoins), "64");
  lose->OnBtnClick("Home");
  EXPECT_TRUE(InFront(lose->LeavesAnimationScreen.get()));
  m.Seconds(1.95f);
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
  m.Seconds(1.2f);
  EXPECT_EQ(m.world().activeSceneIndex(), 0);
  // Going home from a lost level neither costs nor pays coins.
  EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, -1), 64);
}

TEST(NewItems, LevelFifteenShowsPicturesTwelveToSeventeenOfTheItemTemplates) {
  Match m(WinSetup(15));
  WinToScreen(m);
  // At a milestone the new-items screen comes first. The win pop-up has to wait until this screen
  // hands over to it.
  ASSERT_TRUE(InFront(m.flow().UnlockedNewItemsScreen.get()));
  UnlockedNewItemsController& n = NewItems(m);
  ASSERT_EQ(n.items.size(), 6u);
  ASSERT_EQ(n.allitemsSprites.size(), 60u);
  // Collects the sprites by address, so one picture used in two slots would leave fewer than six
  // entries.
  std::set<const wh::Sprite*> distinct;
  for (size_t j = 0; j < 6; ++j) {
    const auto shown = Picture(n.items[j]);
    EXPECT_EQ(shown, n.allitemsSprites[12 + j]) << "slot " << j;
    // The pointers themselves are compared: asking for the same template again must give the
    // picture already handed out, not an equal copy.
    EXPECT_EQ(shown, UnlockedNewItemsPictures::Of(*m.gm().itemTemplates[12 + j])) << "template " << 12 + j;
    distinct.insert(shown.get());
  }
  EXPECT_EQ(distinct.size(), 6u);
  // "Back" shows the win pop-up in front on the same frame; the screen is gone without a slide.
  const float x = m.flow().UnlockedNewItemsScreen->transform().localPosition().x;
  n.OnBtnClick("Back");
  // No frame runs between the press and these checks, so a screen that slid away would still be
  // active here.
  EXPECT_FALSE(m.flow().UnlockedNewItemsScreen->activeSelf());
  EXPECT_FLOAT_EQ(m.flow().UnlockedNewItemsScreen->transform().localPosition().x, x);
  EXPECT_TRUE(InFront(m.flow().WinPopup.get()));
}

TEST(NewItems, TheMilestonesStepSixPicturesAndOtherLevelsKeepThePicturesShown) {
  Match m(WinSetup(2));
  m.Ready();
  UnlockedNewItemsController& n = NewItems(m);
  wh::GameObject* screen = m.flow().UnlockedNewItemsScreen.get();
  for (int level : {5, 10, 50}) {
    SCOPED_TRACE(level);
    // The level must be set before the screen is activated, because the pictures are chosen on
    // activation. This lets one match visit many levels without winning them.
    GameManager::levelNo = level;
    screen->SetActive(true);
    // The first picture is 6 * (level / 5 - 1): level 5 starts at 0, level 10 at 6 and level 50 at
    // 54, whose last slot takes picture 59.
    for (size_t j = 0; j < 6; ++j) EXPECT_EQ(Picture(n.items[j]), n.allitemsSprites[6 * (level / 5 - 1) + j]);
    screen->SetActive(false);
  }
  // These are the edges of the milestone rule: 7 is no multiple of five, 0 would give the start
  // -6, and 55 would start at 60, past the last of the 60 pictures.
  for (int level : {0, 7, 55}) {
    SCOPED_TRACE(level);
    GameManager::levelNo = level;
    screen->SetActive(true);
    for (size_t j = 0; j < 6; ++j)
      EXPECT_EQ(Picture(n.items[j]), n.allitemsSprites[54 + j]) << "as level 50 left them";
    screen->SetActive(false);
  }
  // "Claim" hands over as "Back" does; other names only click.
  screen->SetActive(true);
  // An unknown name must leave the screen open, so that "Claim" below is what closes it.
  n.OnBtnClick("Later");
  EXPECT_TRUE(screen->activeSelf());
  n.OnBtnClick("Claim");
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_TRUE(InFront(m.flow().WinPopup.get()));
}

// Sixty pictures are handed out per match but a milestone shows six: only those are painted, and
// with the template's own picture. (The pictures live for the run, so other tests' milestones may
// have painted theirs already; level 25's are shown by this test alone.)
TEST(NewItems, OnlyThePicturesAMilestoneShowsArePainted) {
  Match m(WinSetup(2));
  m.Ready();
  UnlockedNewItemsController& n = NewItems(m);
  ASSERT_EQ(n.allitemsSprites.size(), 60u);
  // Notes which pictures are unpainted at the start, because those painted by earlier tests cannot
  // be expected to be empty at the end.
  std::vector<bool> blank;
  for (const auto& picture : n.allitemsSprites) {
    // A picture has its size from the start while its pixels may still be missing, so the size
    // does not tell whether it was painted.
    EXPECT_EQ(picture->width, UnlockedNewItemsPictures::kPictureSize);
    blank.push_back(picture->rgba.empty());
  }
  // Level 25 starts at 6 * (25 / 5 - 1) = 24 and so uses pictures 24 to 29. If they were painted
  // already, the test could not show that opening the screen does it.
  for (size_t i = 24; i < 30; ++i) ASSERT_TRUE(blank[i]) << "picture " << i << " painted before it was shown";
  GameManager::levelNo = 25;
  m.flow().UnlockedNewItemsScreen->SetActive(true);
  for (size_t i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    if (i >= 24 && i < 30) {
      EXPECT_EQ(n.allitemsSprites[i]->rgba, UnlockedNewItemsPictures::Render(*m.gm().itemTemplates[i]).rgba);
    } else if (blank[i]) {
      EXPECT_TRUE(n.allitemsSprites[i]->rgba.empty()) << "a picture no screen has shown is not painted";
    }
  }
  // Painting is for the pictures handed out: any other sprite is left as it is.
  wh::Sprite other;
  // Has a size but no pixels, just like an unpainted picture, so only its not being one of those
  // handed out can keep it empty.
  other.width = other.height = 4;
  UnlockedNewItemsPictures::Paint(other);
  EXPECT_TRUE(other.rgba.empty());
}

TEST(NewItems, APictureIndexPastTheListKeepsTheSlotsPictureAndLogs) {
  Match m(WinSetup(2));
  m.Ready();
  UnlockedNewItemsController& n = NewItems(m);
  std::vector<std::shared_ptr<const wh::Sprite>> before;
  for (const auto& slot : n.items) before.push_back(Picture(slot));
  // Leaves the indexes 0 to 13. Level 15 asks for 12 to 17, so slots 0 and 1 still find a picture
  // and slots 2 to 5 do not.
  n.allitemsSprites.resize(14);
  GameManager::levelNo = 15;
  m.flow().UnlockedNewItemsScreen->SetActive(true);
  EXPECT_EQ(Picture(n.items[0]), n.allitemsSprites[12]);
  EXPECT_EQ(Picture(n.items[1]), n.allitemsSprites[13]);
  for (size_t j = 2; j < 6; ++j) EXPECT_EQ(Picture(n.items[j]), before[j]) << "slot " << j;
  // Slot 2 asks for 12 + 2 = 14, the first index past the list, and slot 5 for 17, the last one.
  EXPECT_TRUE(m.Logged("New-items picture 14 is missing (14 pictures); slot 2 keeps its picture"));
  EXPECT_TRUE(m.Logged("New-items picture 17 is missing (14 pictures); slot 5 keeps its picture"));
}

TEST(NewItems, EachPictureIsTheTemplatesOwnShapeInItsOwnColour) {
  Match m(WinSetup(2));
  m.Ready();
  const auto& templates = m.gm().itemTemplates;
  ASSERT_GE(templates.size(), 60u);
  std::set<std::uint64_t> seen;
  for (size_t i = 0; i < 60; ++i) {
    const wh::Image img = UnlockedNewItemsPictures::Render(*templates[i], 64);
    int opaque = 0, edge = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.Pixel(x, y);
        // The fourth byte is the alpha. Counting only values above 200 leaves out the soft rim of
        // a shape, while the border check below it takes in even the faintest pixel.
        if (p[3] > 200) ++opaque;
        if ((x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) && p[3] > 0) ++edge;
      }
    // Of the 64 * 64 = 4096 pixels, more than 512 and fewer than 3891 must be opaque.
    EXPECT_GT(opaque, 64 * 64 / 8) << templates[i]->name << " fills a fair part of its picture";
    EXPECT_LT(opaque, 64 * 64 * 95 / 100) << templates[i]->name << " is a shape, not a square";
    EXPECT_EQ(edge, 0) << templates[i]->name << " fits inside its picture";
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
    for (std::uint8_t b : img.rgba) hash = (hash ^ b) * 1099511628211ull;
    seen.insert(hash);
  }
  // Each hash goes into a set, so two templates with identical pixels would leave fewer than 60
  // entries.
  EXPECT_EQ(seen.size(), 60u) << "no two templates draw the same picture";
  // A template without a mesh draws nothing.
  wh::GameObject* bare = m.world().CreateObject("Bare");
  EXPECT_EQ(UnlockedNewItemsPictures::Of(*bare), nullptr);
}

TEST(WinPopup, TwoQuickNextLevelClicksAdvanceOneLevelAndPayOnce) {
  const struct {
    const char* first;
    const char* second;
    int scene, savedLevel, coinsAdded;
  } cases[] = {{"NextLevel", "NextLevel", 1, 13, 50},
               {"NextLevel", "Home", 1, 13, 50},
               {"Home", "NextLevel", 0, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    Match m(WinSetup(12, 30, 40));
    WinToScreen(m);
    m.Seconds(2.1f);
    const int coins = wh::Prefs::GetInt(keys::kCoins, -1);
    Win(m).OnBtnClick(c.first);
    // The first choice takes the buttons away at once, without waiting for the scene to change.
    for (const auto& b : {Win(m).Home, Win(m).Restart, Win(m).Next})
      EXPECT_FALSE(b->IsInteractable()) << b->gameObject().name;
    m.Frames(3);
    // Calls the controller directly, past the disabled button, so the controller itself has to
    // refuse a second choice. Otherwise two "NextLevel" presses would reach level 14 and pay 100
    // coins.
    Win(m).OnBtnClick(c.second);
    // Long enough for a scene change of the second press to come through as well, had one been
    // started.
    m.Seconds(4.0f);
    EXPECT_EQ(m.world().activeSceneIndex(), c.scene);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, -1), c.savedLevel);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, -1), coins + c.coinsAdded);
  }
}

TEST(LosePopup, AfterHomeItsButtonsAreSpent) {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  s.ints[keys::kCoins] = 264;
  Match m(s);
  m.Ready();
  m.FillBarToLose();
  auto* lose = m.flow().losePopup->GetComponent<LevelFailedController>();
  ASSERT_TRUE(m.flow().losePopup->activeSelf());
  lose->OnBtnClick("Home");
  m.Frames(3);
  // The press comes three frames after "Home", while the lose pop-up still waits for the scene
  // change, so the choice already made has to block it.
  lose->OnBtnClick("UseCoins");
  EXPECT_FALSE(m.flow().continuing()) << "no continue starts on the way home";
  lose->OnBtnClick("Home");
  m.Seconds(3.2f);
  EXPECT_EQ(m.world().activeSceneIndex(), 0);
  // The full 264 coins are still there, so the refused "UseCoins" did not charge for a continue
  // that never began.
  EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, -1), 264);
}

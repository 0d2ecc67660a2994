// The match flow: the win sequence and the next level, the lose pop-up and both continues, pause,
// the how-to-play pages, the sound toggles, and the HUD's counters.
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// The last child counts as the front one. A hidden panel, or one without a parent, is never in
// front.
bool InFront(wh::GameObject* panel) {
  wh::Transform* parent = panel->transform().parent();
  return panel->activeSelf() && parent && parent->GetChild(parent->childCount() - 1) == &panel->transform();
}

// The default word has seven different letters, enough to fill the bar without three of a kind.
// The coins decide which continues can be paid for.
MatchSetup LoseSetup(int coins, const std::string& word = "ABCDEFG", int itemNo = 0) {
  MatchSetup s;
  s.level = 1;
  s.records[1] = Record(word, itemNo);
  s.ints[keys::kCoins] = coins;
  return s;
}

// Fills the bar with seven copies and no triple, then waits for the lose pop-up.
void LoseByFullBar(Match& m, const std::vector<int>& kinds) {
  // `kinds` must hold seven entries with none three times, or a merge would free the bar. The
  // ASSERTs return from this helper only, so after a failure the calling test still runs on.
  m.TapAll(kinds);
  m.Frames(1);
  ASSERT_TRUE(m.gm().gameOver);
  m.Seconds(2.0f);
  ASSERT_TRUE(m.flow().losePopup->activeSelf());
}

// Three pairs and a single make 2 + 2 + 2 + 1 = 7 copies, one short of a triple in each pair.
const std::vector<int> kSevenLetters = {Letter('A'), Letter('A'), Letter('B'), Letter('B'),
                                        Letter('C'), Letter('C'), Letter('D')};

// Every live object with a kind, by id.
std::set<std::uint64_t> KindedObjects(wh::World& w) {
  // Ids are compared instead of addresses, since a new object may get the address of a destroyed
  // one.
  std::set<std::uint64_t> ids;
  for (const auto& o : w.objects())
    if (!o->destroyPending() && o->GetComponent<ItemId>()) ids.insert(o->id());
  return ids;
}
// Lists the kinded objects that appeared since `before` was taken. The world owns them, so the
// pointers hold only as long as the objects live.
std::vector<wh::GameObject*> NewKinded(wh::World& w, const std::set<std::uint64_t>& before) {
  std::vector<wh::GameObject*> out;
  for (const auto& o : w.objects())
    if (!o->destroyPending() && o->GetComponent<ItemId>() && !before.count(o->id())) out.push_back(o.get());
  return out;
}
}  // namespace

TEST(Flow, WinShowsTheNewItemsScreenOnlyOnMilestoneLevels) {
  // 0 and 55 are multiples of five too and still get the plain pop-up, which marks the two ends of
  // the milestone range.
  const struct {
    int level;
    bool newItems;
  } cases[] = {{0, false}, {5, true}, {10, true}, {11, false}, {50, true}, {55, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    MatchSetup s;
    s.level = c.level;
    // Every level is the single letter A, so one merge clears it, and 60 records reach past the
    // highest case, 55.
    s.records = Records(60, "A", 0);
    Match m(s);
    m.Ready();
    m.Merge(Letter('A'));
    m.Frames(1);  // the first win request
    // Stops one frame short of the full second: nothing may be paused or played yet, and the
    // single frame after it must do both.
    m.Frames(m.FramesFor(1.0f) - 1);
    EXPECT_FALSE(MenuManager::gameIsPause);
    EXPECT_EQ(m.PlayedCount(9), 0);
    m.Frames(1);
    EXPECT_TRUE(MenuManager::gameIsPause);
    wh::GameObject* shown = c.newItems ? m.flow().UnlockedNewItemsScreen.get() : m.flow().WinPopup.get();
    wh::GameObject* other = c.newItems ? m.flow().WinPopup.get() : m.flow().UnlockedNewItemsScreen.get();
    EXPECT_TRUE(InFront(shown));
    EXPECT_FALSE(other->activeSelf());
    // The win may be reported again on later ticks, so this waits before counting the fanfare.
    m.Seconds(2.0f);
    EXPECT_EQ(m.PlayedCount(9), 1) << "one fanfare however many ticks reported the win";
  }
}

TEST(Flow, ClearedLevelCannotRunOutOfTimeBehindTheWinPopup) {
  MatchSetup s;
  s.level = 11;
  s.records = Records(60, "A", 0);
  Match m(s);
  m.Ready();
  Timer& timer = *m.gm().timer;
  m.Merge(Letter('A'));
  timer.timeRemaining = 0.5f;  // would run out inside the win's one-second wait
  // Runs far past both the half second left on the clock and the win's one-second wait.
  m.Seconds(4.0f);
  EXPECT_TRUE(m.flow().WinPopup->activeSelf());
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_FALSE(m.flow().losePopup->activeSelf());
  EXPECT_EQ(m.PlayedCount(5), 0);
}

TEST(Flow, OnlyNextLevelAdvancesTheSavedLevelAndPaysItsReward) {
  // Leaving starts from 2 coins and 2 stars, one star for the merge and one for the win. NextLevel
  // adds 50 and 5, giving 52 and 7, and moves level 11 to 12; RestartGame leaves all three as they
  // were.
  const struct {
    const char* name;
    void (MenuManager::*leave)();
    int savedLevel, coins, stars;
  } cases[] = {
      {"NextLevel", &MenuManager::NextLevel, 12, 2 + 50, 2 + 5},
      {"RestartGame", &MenuManager::RestartGame, 11, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchSetup s;
    s.level = 11;
    s.records = Records(60, "A", 0);
    Match m(s);
    m.Ready();
    m.Merge(Letter('A'));  // one star for the merge
    m.Seconds(1.1f);       // two coins and one star for the win; the win pop-up is up
    ASSERT_TRUE(m.flow().WinPopup->activeSelf());
    const std::int64_t loads = m.world().sceneLoadCount();
    (m.flow().*c.leave)();
    m.Seconds(0.75f);
    // Exactly one load, so a second one set off by the same press would fail here.
    EXPECT_EQ(m.world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(m.world().activeSceneIndex(), 1);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel), c.savedLevel);
    EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), c.coins);
    EXPECT_EQ(prefmanager::instance->GetStarvalue(), c.stars);
    EXPECT_EQ(GameManager::levelNo, c.savedLevel);
    EXPECT_EQ(LabelOf(GamePlayController::instance->levelNumber), Named("LEVEL ", c.savedLevel));
    EXPECT_FALSE(MenuManager::gameIsPause) << "the new match starts unpaused";
  }
}

TEST(Flow, PaidContinueCostsExactlyOneHundredCoins) {
  // 100 is the edge, paying and leaving 0; 99 is one short and must change nothing.
  const struct {
    int coins;
    bool continues;
  } cases[] = {{100, true}, {99, false}, {250, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    Match m(LoseSetup(c.coins));
    m.Ready();
    LoseByFullBar(m, kSevenLetters);
    // A copy taken before the request. Its references turn false once their objects are destroyed,
    // so after a refusal the loop below also proves that the copies are still alive.
    const auto bar = m.gm().tileBar;
    m.flow().ContinueButtonPay();
    m.Seconds(1.1f);
    const int left = c.continues ? c.coins - 100 : c.coins;
    EXPECT_EQ(m.flow().goldCoin, left);
    EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), left);
    EXPECT_EQ(m.flow().LevelFailedNotECoins->activeSelf(), !c.continues);
    EXPECT_EQ(m.flow().losePopup->activeSelf(), !c.continues);
    EXPECT_EQ(m.Logged("Not enough Gold coin"), !c.continues);
    EXPECT_EQ(m.gm().gameOver, !c.continues);
    if (c.continues) {
      EXPECT_TRUE(m.gm().tileBar.empty());
      EXPECT_EQ(LabelOf(m.flow().totalGoldText), std::to_string(left));
    } else {
      EXPECT_EQ(m.gm().tileBar, bar) << "a refused continue leaves the bar as it was";
      for (const auto& e : bar) EXPECT_TRUE(e);
    }
  }
}

TEST(Flow, ContinuePutsTheBarsCopiesBackIntoThePlayArea) {
  Match m(LoseSetup(100, "ABC", 2));
  m.Ready();
  // Picks the kind of any copy tagged as an item, so that the bar mixes letters with one item and
  // both scales are checked below.
  int item = -1;
  for (const auto& c : m.gm().itemsInCurrentLevel)
    if (c->CompareTag("Items")) item = KindOf(c);
  LoseByFullBar(m, {Letter('A'), Letter('A'), Letter('B'), Letter('B'), Letter('C'), Letter('C'), item});
  Timer& timer = *m.gm().timer;
  const float left = timer.timeRemaining;
  const auto before = KindedObjects(m.world());
  const auto bar = m.gm().tileBar;

  m.flow().ContinueButtonPay();
  // No frame passes after the request, so the copies must be made inside the call itself.
  const auto back = NewKinded(m.world(), before);
  ASSERT_EQ(back.size(), 7u);
  // Multisets ignore order but count duplicates, so two A's in the bar must come back as two.
  std::multiset<int> kindsBack, kindsBar;
  for (const auto& e : bar) kindsBar.insert(KindOf(e));
  for (wh::GameObject* c : back) {
    kindsBack.insert(KindOf(c->ref()));
    EXPECT_FLOAT_EQ(c->transform().localScale(), c->CompareTag("Letters") ? 0.5f : 0.7f);
    EXPECT_FALSE(CopyKinematic(*c));
    EXPECT_FALSE(CopyColliderEnabled(*c));
    // The copies return to a small grid: two values of x, three of y and three of z, 18 spots in
    // all. Exact comparison works because the coordinates are whole numbers.
    const glm::vec3 p = c->transform().position();
    EXPECT_TRUE(p.x == -1.0f || p.x == 0.0f) << p.x;
    EXPECT_TRUE(p.y == -1.0f || p.y == 0.0f || p.y == 1.0f) << p.y;
    EXPECT_TRUE(p.z == -8.0f || p.z == -7.0f || p.z == -6.0f) << p.z;
  }
  EXPECT_EQ(kindsBack, kindsBar);

  // Checks the frame before the 0.2 s mark and the frame on it, which pins the moment the
  // colliders come on.
  m.Frames(m.FramesFor(0.2f) - 1);
  for (wh::GameObject* c : back) EXPECT_FALSE(CopyColliderEnabled(*c));
  for (const auto& e : bar) EXPECT_FALSE(e) << "the bar's own copies are gone";
  m.Frames(1);
  for (wh::GameObject* c : back) EXPECT_TRUE(CopyColliderEnabled(*c)) << "tappable 0.2 s after the continue";

  // The frames up to 0.2 s are already spent, so they are taken off, and one more to stop just
  // before the end. With 42 and 12 frames for the two times that leaves 29.
  m.Frames(m.FramesFor(0.7f) - m.FramesFor(0.2f) - 1);
  EXPECT_EQ(m.gm().tileBar.size(), 7u);
  EXPECT_TRUE(m.gm().gameOver);
  m.Frames(1);
  EXPECT_TRUE(m.gm().tileBar.empty());
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_TRUE(timer.timerIsRunning);
  // Exact equality also shows that the clock stood still during the 0.7 s of the continue.
  EXPECT_EQ(timer.timeRemaining, left) << "a continue after a full bar keeps the time that was left";

  // The returned copies play on.
  m.Tap(Letter('A'));
  m.Frames(1);
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{Letter('A')}));
}

TEST(Flow, SecondContinueWhileOneIsUnderWayIsRefused) {
  using Op = void (MenuManager::*)();
  const Op pay = &MenuManager::ContinueButtonPay, ad = &MenuManager::WatchAdContinueLevel;
  // In the first row 250 coins would cover two payments, yet only one is taken, leaving 150. In
  // the second, 50 is too little for another, but the refusal must come from the continue under
  // way. In the third the ad costs nothing and the payment is turned away.
  const struct {
    const char* name;
    int coins;
    std::vector<Op> requests;
    int coinsAfter;
  } cases[] = {
      {"pay, pay, ad", 250, {pay, pay, ad}, 150},
      {"pay, pay with what is left", 150, {pay, pay}, 50},
      {"ad, pay without coins", 0, {ad, pay}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match m(LoseSetup(c.coins));
    m.Ready();
    LoseByFullBar(m, kSevenLetters);
    const auto before = KindedObjects(m.world());
    // All requests fall in the same frame, so the first must block the rest at once, before any
    // waiting has begun.
    for (Op op : c.requests) (m.flow().*op)();
    EXPECT_EQ(NewKinded(m.world(), before).size(), 7u) << "the bar's copies come back once";
    EXPECT_EQ(m.flow().goldCoin, c.coinsAfter);
    EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), c.coinsAfter);
    EXPECT_FALSE(m.flow().LevelFailedNotECoins->activeSelf())
        << "the continue under way is not a lack of coins";
    m.Seconds(0.7f);
    ASSERT_FALSE(m.gm().gameOver);

    // Once it is over, the next loss can be continued again.
    LoseByFullBar(
        m, {Letter('E'), Letter('E'), Letter('F'), Letter('F'), Letter('G'), Letter('G'), Letter('A')});
    const auto again = KindedObjects(m.world());
    // The ad is used here since the coins left over, 150, 50 or 0, do not always cover a payment.
    m.flow().WatchAdContinueLevel();
    EXPECT_EQ(NewKinded(m.world(), again).size(), 7u);
    m.Seconds(0.7f);
    EXPECT_FALSE(m.gm().gameOver);
  }
}

TEST(Flow, ContinueAfterATimeOutGivesTheClockAMinute) {
  const struct {
    const char* name;
    void (MenuManager::*go)();
    int coinsAfter;
  } cases[] = {{"coins", &MenuManager::ContinueButtonPay, 0},
               {"ad", &MenuManager::WatchAdContinueLevel, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match m(LoseSetup(100));
    m.Ready();
    Timer& timer = *m.gm().timer;
    // Leaves less time than the 0.1 s stepped next, so the loss comes from the clock and not from
    // a full bar.
    timer.timeRemaining = 0.05f;
    m.Seconds(0.1f);
    ASSERT_TRUE(m.gm().gameOver);
    m.Seconds(2.0f);
    ASSERT_TRUE(m.flow().losePopup->activeSelf());
    (m.flow().*c.go)();
    // Read before any frame passes: the minute is given by the request itself, not at the end of
    // the continue.
    EXPECT_FLOAT_EQ(timer.timeRemaining, 60.0f);
    m.Seconds(0.7f);
    EXPECT_TRUE(timer.timerIsRunning);
    m.Seconds(3.0f);
    EXPECT_FALSE(m.gm().gameOver);
    // The clock starts only when the continue is over, so three seconds leave 60 - 3 = 57. Had it
    // also run during the 0.7 s, it would show 56.3 and miss the tolerance.
    EXPECT_NEAR(timer.timeRemaining, 57.0f, 0.1f);
    EXPECT_EQ(m.flow().goldCoin, c.coinsAfter);
  }
}

TEST(Flow, PauseHoldsTapsAndTheMatchButNotTheCountdown) {
  MatchSetup s;
  s.records[1] = Record("AB", 0);
  Match m(s);
  m.Ready();
  const int A = Letter('A');
  // Three A's are ready to merge, so the second of pause below would be long enough for the merge
  // to show if it were not held.
  m.TapAll({A, A, A});
  const int clicks = m.PlayedCount(2);
  m.flow().PauseGame();
  EXPECT_EQ(m.PlayedCount(2), clicks + 1);
  EXPECT_TRUE(InFront(m.flow().pauseScreen.get()));
  Timer& timer = *m.gm().timer;
  const float t0 = timer.timeRemaining;
  const std::string label0 = LabelOf(timer.timeText);

  m.Seconds(1.0f);
  EXPECT_TRUE(m.gm().collectedList.empty()) << "no merge is looked for while paused";
  EXPECT_FALSE(m.gm().isMerging);
  EXPECT_EQ(m.BarKinds(), (std::vector<int>{A, A, A}));
  const int taps = m.PlayedCount(7);
  // B is still in the play area, so only the pause can keep this tap from sounding and from
  // reaching the bar.
  m.Tap(Letter('B'));
  EXPECT_EQ(m.PlayedCount(7), taps);
  EXPECT_EQ(m.gm().tileBar.size(), 3u);
  EXPECT_NEAR(timer.timeRemaining, t0 - 1.0f, 0.05f);
  EXPECT_NE(LabelOf(timer.timeText), label0);

  m.flow().ResumeGame();
  // The triple that waited in the bar merges once the match goes on, without another tap.
  m.Seconds(0.45f);
  EXPECT_TRUE(m.gm().tileBar.empty());
}

TEST(Flow, HowToPlayShowsPagesOneByOneThenClosesAndStartsOver) {
  Match m(MatchSetup{});
  m.Ready();
  MenuManager& flow = m.flow();
  wh::GameObject* screen = flow.howToPlayScreen.get();
  ASSERT_EQ(screen->transform().childCount(), 3);
  auto page = [&](int i) { return screen->transform().GetChild(i)->gameObject().activeSelf(); };
  flow.HowToPlayButton();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_TRUE(page(0));
  EXPECT_FALSE(page(1));
  flow.IKnowButton();
  EXPECT_TRUE(page(1));
  EXPECT_FALSE(page(2));
  flow.IKnowButton();
  EXPECT_TRUE(page(1)) << "earlier pages stay under the new one";
  EXPECT_TRUE(page(2));
  // The third press has no page left to show, so it closes the screen, hides the later pages and
  // leaves the first one on for the next opening.
  flow.IKnowButton();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FALSE(page(1));
  EXPECT_FALSE(page(2));
  EXPECT_TRUE(page(0));
  // Opens it a second time to prove that the page position was reset too: the next press must
  // bring page 1 again.
  flow.HowToPlayButton();
  flow.IKnowButton();
  EXPECT_TRUE(page(1));
  EXPECT_FALSE(page(2));
}

TEST(Flow, SoundOffLastsUntilTheNextSceneAppliesTheSavedSetting) {
  // The saved setting and the status written by SoundOff are separate keys. The sound is silenced
  // in both runs, and after the load its volume follows the saved setting: 1 gives full volume and
  // 0 stays silent.
  for (int saved : {1, 0}) {
    SCOPED_TRACE(saved);
    MatchSetup s;
    s.ints[keys::kSound] = saved;
    Match m(s);
    m.Ready();
    SoundManager& sm = *SoundManager::instance;
    m.flow().SoundOff();
    m.flow().MusicOff();
    EXPECT_FLOAT_EQ(sm.sound->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sm.music->volume(), 0.0f);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kSoundStatus, -1), 0);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kMusicStatus, -1), 0);
    EXPECT_EQ(m.PlayedCount(1), 2);
    m.flow().RestartGame();
    m.Frames(2);
    // The same address shows it is the old service with its volumes changed, not a new one
    // starting at defaults.
    ASSERT_EQ(SoundManager::instance, &sm) << "the sound service survives the load";
    EXPECT_FLOAT_EQ(sm.sound->volume(), saved == 1 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(sm.music->volume(), 1.0f) << "\"musicvalue\" defaults to on";
  }
}

TEST(Hud, CountersShowTheSavedValuesWhenTheMatchStarts) {
  MatchSetup s;
  // All six values differ, so a counter wired to the wrong stock cannot pass by chance.
  s.ints = {{keys::kHint, 3}, {keys::kTimer, 4},  {keys::kRestore, 5},
            {keys::kBlow, 6}, {keys::kCoins, 70}, {keys::kStars, 80}};
  Match m(s);
  m.Ready();
  GamePlayController& hud = *GamePlayController::instance;
  const struct {
    const wh::Ref<wh::Text>& text;
    const char* shows;
  } counters[] = {{hud.Hints, "3"},    {hud.Timers, "4"},      {hud.Restorers, "5"},
                  {hud.AirBlows, "6"}, {hud.TotalCoins, "70"}, {hud.TotalStars, "80"}};
  for (const auto& c : counters) EXPECT_EQ(LabelOf(c.text), c.shows);
  // The match keeps the stocks under other names: hints as pencils, timers as clocks, restores as
  // erasers and blows as shuffles. These must agree with the HUD's counters.
  EXPECT_EQ(m.gm().pencilAmount, 3);
  EXPECT_EQ(m.gm().clockAmount, 4);
  EXPECT_EQ(m.gm().eraserAmount, 5);
  EXPECT_EQ(m.gm().shuffleAmount, 6);
}

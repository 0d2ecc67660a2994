// Faults found in play, each held by the match as a player meets it: the selection after a tap
// on a copy that hides another, Resume after a match has ended, continue requests while one is
// under way or after it, the event hub asked for during a scene build, stored level lengths
// that are no length at all, and counts at the bounds of a 32-bit integer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/events/EventDispatcher.h"
#include "game/match/CopyRules.h"
#include "game/match/OutlineSelection.h"
#include "game/match/Timer.h"
#include "game/screens/PauseScreenController.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// The effect number the tests count to see how often the lose pop-up's sound played.
constexpr int kLoseEffect = 5;

// Call it only while a match scene is up, as the instance is dereferenced whatever the check
// finds.
OutlineSelection& Selection() {
  EXPECT_NE(OutlineSelection::instance, nullptr);
  return *OutlineSelection::instance;
}

// Goes through the kinds one by one, so the copies come out by kind first and in creation order
// within a kind. The range takes in letters, from 1, and items, from 37.
std::vector<wh::GameObject*> AllInPlay(Match& m) {
  std::vector<wh::GameObject*> out;
  for (int kind = 1; kind < 200; ++kind)
    for (wh::GameObject* c : m.InPlay(kind)) out.push_back(c);
  return out;
}

// A copy that a finger at its centre reaches, with another copy right behind it along that ray.
struct Covering {
  wh::GameObject* front = nullptr;
  wh::GameObject* behind = nullptr;
  glm::vec2 screen{0.0f};
};
// Finds the pair by probing twice at the same point, the second time with the front copy's
// collider off. Returns null pointers when no copy covers another, which the caller must check.
Covering FindCoveringCopy(Match& m) {
  wh::InputSystem& input = m.host().input();
  for (wh::GameObject* c : AllInPlay(m)) {
    const auto screen = wh::Camera::main()->WorldToScreenPoint(c->transform().position());
    if (!screen || input.Probe(*screen) != c) continue;
    SetCopyColliderEnabled(*c, false);
    wh::GameObject* behind = input.Probe(*screen);
    // Switched back on before any return, or the heap would be left with a copy that no finger
    // reaches.
    SetCopyColliderEnabled(*c, true);
    // The ray may end on something that is no copy, so only an object with an ItemCollect counts
    // as the one behind.
    if (behind && behind != c && behind->GetComponent<ItemCollect>()) return {c, behind, *screen};
  }
  return {};
}

// Calls the button's handler directly, so Resume can be pressed even when another panel lies over
// the pause screen.
void PressResume(Match& m) {
  auto* pause = m.flow().pauseScreen->GetComponent<PauseScreenController>();
  ASSERT_NE(pause, nullptr);
  pause->OnBtnClick("Resume");
}

// Counts lines, not matches: a line that holds the part twice adds one. `since` is a LogLineCount
// taken earlier, which keeps out what was logged before it.
int LinesContaining(size_t since, const std::string& part) {
  int n = 0;
  for (const auto& l : wh::LogLines(since))
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

// Ids rather than pointers, as a new object may get the address of a destroyed one and would then
// pass for an old one.
std::set<std::uint64_t> KindedObjects(wh::World& w) {
  std::set<std::uint64_t> ids;
  for (const auto& o : w.objects())
    if (!o->destroyPending() && o->GetComponent<ItemId>()) ids.insert(o->id());
  return ids;
}
// Objects that have gone since do not lower the count: with 1, 2, 3 before and 2, 3, 8, 9 now the
// result is 2.
size_t NewKindedCount(wh::World& w, const std::set<std::uint64_t>& before) {
  size_t n = 0;
  for (std::uint64_t id : KindedObjects(w)) n += before.count(id) ? 0 : 1;
  return n;
}

}  // namespace

// --- the selection after a tap ---------------------------------------------------------------

TEST(Mends, TapMakesTheTappedCopyTheSelectionAndItGoesStraightToItsBarSize) {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  Match m(s);
  m.Ready();
  m.Seconds(1.5f);  // the heap settles
  const Covering c = FindCoveringCopy(m);
  ASSERT_NE(c.front, nullptr) << "no copy in the heap lies over another one";
  wh::InputSystem& input = m.host().input();

  // Hovered: the outline comes on the first frame, the copy swells from the second.
  input.PointerMove(c.screen);
  m.Frames(2);
  ASSERT_EQ(Selection().highlighted(), c.front);
  ASSERT_FLOAT_EQ(c.front->transform().localScale(), copyrules::HighlightScale(*c.front));

  // Down and up come with no frame between them, so the one frame below handles the whole tap.
  input.PointerDown(c.screen);
  input.PointerUp(c.screen);
  m.Frames(1);
  ASSERT_EQ(m.gm().tileBar.size(), 1u);
  ASSERT_EQ(m.gm().tileBar.front().get(), c.front);
  EXPECT_EQ(input.Probe(c.screen), c.behind) << "the fixture: the ray now passes to the copy behind";
  EXPECT_EQ(Selection().selected(), c.front) << "the selection is the copy the tap was released over";
  EXPECT_NE(Selection().highlighted(), c.front);
  EXPECT_FLOAT_EQ(c.front->transform().localScale(), copyrules::BarScale(*c.front))
      << "the tapped copy shows its tray size again for a frame on its way to the bar";
  // The end of the hover could still put the tray size back on a later frame, so the size is
  // watched for ten more.
  for (int f = 0; f < 10; ++f) {
    m.Frames(1);
    EXPECT_FLOAT_EQ(c.front->transform().localScale(), copyrules::BarScale(*c.front)) << "frame " << f;
  }
  EXPECT_EQ(Selection().selected(), c.front);

  // The uncovered copy is hovered as any other and goes back to its size when the pointer leaves.
  EXPECT_EQ(Selection().highlighted(), c.behind);
  // A point outside the window, so the pointer lies over no copy at all.
  input.PointerMove({-10.0f, -10.0f});
  m.Frames(1);
  EXPECT_FLOAT_EQ(c.behind->transform().localScale(), copyrules::TrayScale(*c.behind));
}

// --- Resume after the match has ended ----------------------------------------------------------

TEST(Mends, ResumeDuringTheWinWaitLeavesTheClockStopped) {
  MatchSetup s;
  s.level = 11;
  s.records[11] = Record("CAT", 0);
  Match m(s);
  m.Ready();
  for (char l : std::string("CAT")) m.Merge(Letter(l));
  m.Frames(1);  // the win check
  Timer& timer = *m.gm().timer;
  ASSERT_FALSE(timer.timerIsRunning) << "a cleared level stops its clock";
  ASSERT_FALSE(m.flow().WinPopup->activeSelf());
  timer.timeRemaining = 0.5f;  // so a clock that ran again would run out behind the win pop-up

  // The pause falls between the win check, which stopped the clock, and the win pop-up, which has
  // not come yet. Resume in this gap must not start the clock again.
  m.flow().PauseGame();
  m.Seconds(0.2f);
  PressResume(m);
  EXPECT_FALSE(timer.timerIsRunning);
  // Far longer than the 0.5 s left on the clock, so a running clock would have reached zero and
  // lost a match already won.
  m.Seconds(3.0f);
  EXPECT_TRUE(m.flow().WinPopup->activeSelf());
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_FALSE(m.flow().losePopup->activeSelf());
  EXPECT_EQ(m.PlayedCount(kLoseEffect), 0);
  // The value set above, unchanged: the clock did not tick at all.
  EXPECT_FLOAT_EQ(timer.timeRemaining, 0.5f);
}

TEST(Mends, ResumeAfterATimeOutWhilePausedEndsTheMatchOnce) {
  MatchSetup s;
  Match m(s);
  m.Ready();
  const size_t logStart = wh::LogLineCount();
  Timer& timer = *m.gm().timer;
  m.flow().PauseGame();
  // Set after the pause began: the clock still runs behind the pause screen, so these 0.05 s are
  // used up within the next 0.1 s.
  timer.timeRemaining = 0.05f;
  m.Seconds(0.1f);
  ASSERT_TRUE(m.gm().gameOver) << "the clock runs out behind the pause screen";
  m.Seconds(2.1f);
  ASSERT_TRUE(m.flow().losePopup->activeSelf());
  ASSERT_EQ(m.PlayedCount(kLoseEffect), 1);

  PressResume(m);
  EXPECT_FALSE(timer.timerIsRunning);
  // Longer than the two seconds a lose pop-up takes to come, so a second loss started by Resume
  // would have been heard by now.
  m.Seconds(3.0f);
  EXPECT_EQ(m.PlayedCount(kLoseEffect), 1) << "the lose pop-up's sound plays once per loss";
  EXPECT_EQ(LinesContaining(logStart, "Time has run out!"), 1);

  // A second report of the same loss changes nothing either.
  m.gm().GameOver();
  // Again past the two-second wait, so a second pop-up and its sound could not still be pending.
  m.Seconds(2.5f);
  EXPECT_EQ(m.PlayedCount(kLoseEffect), 1);

  // A continue still restarts the clock, with time to play.
  m.flow().WatchAdContinueLevel();
  m.Seconds(1.1f);
  EXPECT_FALSE(m.gm().gameOver);
  EXPECT_TRUE(timer.timerIsRunning);
}

// --- continue requests while one is under way --------------------------------------------------

TEST(Mends, AContinueIsChargedOnceWhenAskedAgainAtAnyTimeAfterTheFirst) {
  using Op = void (MenuManager::*)();
  const Op pay = &MenuManager::ContinueButtonPay, ad = &MenuManager::WatchAdContinueLevel;
  // A continue costs 100 coins when paid and nothing through the ad. From 250 coins, whichever
  // request comes first decides: pay first leaves 150, ad first leaves 250 even though pay is
  // asked for next.
  const struct {
    const char* name;
    Op first, second;
    int coinsAfter;
  } pairs[] = {{"pay then pay", pay, pay, 150}, {"pay then ad", pay, ad, 150}, {"ad then pay", ad, pay, 250}};
  // Three pairs and a single: the bar is full and holds no triple, so the match is lost.
  const std::vector<int> seven = {Letter('A'), Letter('A'), Letter('B'), Letter('B'),
                                  Letter('C'), Letter('C'), Letter('D')};
  for (const auto& p : pairs) {
    // The delays fall on both sides of each stage: 0.1 and 0.5 s come before the copies return at
    // 0.7 s, 0.8 s while the pop-up still slides, and 1.2 s after it has gone.
    for (float after : {0.1f, 0.5f, 0.8f, 1.2f}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(after) + " s");
      MatchSetup s;
      s.records[1] = Record("ABCDEFG", 0);
      s.ints[keys::kCoins] = 250;
      Match m(s);
      m.Ready();
      m.TapAll(seven);
      m.Frames(1);
      ASSERT_TRUE(m.gm().gameOver);
      m.Seconds(2.0f);
      ASSERT_TRUE(m.flow().losePopup->activeSelf());
      // Taken after the loss and before the first request, so the copies that a continue returns
      // are the ones counted as new.
      const auto before = KindedObjects(m.world());

      (m.flow().*p.first)();
      m.Seconds(after);
      (m.flow().*p.second)();
      // Both waits together make 2 s whatever the delay, so every case is judged at the same time
      // after the first request.
      m.Seconds(2.0f - after);

      // A second continue that went through would show here as extra copies, or below as a second
      // charge: 50 coins left instead of 150.
      EXPECT_EQ(NewKindedCount(m.world(), before), 7u) << "the bar's copies come back once";
      EXPECT_EQ(m.flow().goldCoin, p.coinsAfter);
      EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), p.coinsAfter);
      EXPECT_FALSE(m.flow().LevelFailedNotECoins->activeSelf());
      EXPECT_FALSE(m.flow().losePopup->activeSelf());
      EXPECT_FALSE(m.gm().gameOver);
      EXPECT_TRUE(m.gm().tileBar.empty());
      EXPECT_TRUE(m.gm().timer->timerIsRunning);
    }
  }
}

TEST(Mends, TheContinueGuardLastsUntilTheLosePopupHasGone) {
  MatchSetup s;
  s.records[1] = Record("ABCDEFG", 0);
  s.ints[keys::kCoins] = 500;
  Match m(s);
  m.Ready();
  m.FillBarToLose();
  m.flow().ContinueButtonPay();
  // Lands between the two ends of a continue: play is back after 0.7 s, but the pop-up is still on
  // its way out. The guard must hold through this gap, as the button can still be pressed.
  m.Seconds(0.75f);
  EXPECT_FALSE(m.gm().gameOver) << "the returned copies are in play after 0.7 s";
  EXPECT_TRUE(m.flow().losePopup->activeSelf()) << "the pop-up still slides";
  EXPECT_TRUE(m.flow().continuing());
  m.Seconds(0.3f);
  EXPECT_FALSE(m.flow().losePopup->activeSelf());
  EXPECT_FALSE(m.flow().continuing());

  // The next loss can be continued, and is charged once more.
  m.TapAll({Letter('E'), Letter('E'), Letter('F'), Letter('F'), Letter('G'), Letter('G'), Letter('A')});
  // E, F and G were not tapped before the first loss, and with one A there is again no triple, so
  // the bar fills up a second time.
  m.Frames(1);
  ASSERT_TRUE(m.gm().gameOver);
  m.Seconds(2.0f);
  m.flow().ContinueButtonPay();
  // Two continues at 100 each from 500: the guard of the first has let go, and the second is
  // charged once.
  EXPECT_EQ(m.flow().goldCoin, 300);
}

// --- the event hub during a scene build --------------------------------------------------------

namespace {
// A listener that only counts the events it gets. One instance for each registration shows which
// of them outlived the scene change.
struct Counter {
  int calls = 0;
  void OnEvent(const std::any&) { ++calls; }
};
}  // namespace

TEST(Mends, DispatcherAskedForDuringASceneBuildIsTheOneAndKeepsItsRegistrations) {
  wh::World world;
  Counter old, a, b;
  EventDispatcher* inBuild[2] = {nullptr, nullptr};
  // Asks for the hub at two points of the build, with objects made before and between, and
  // registers once directly and once through the extension. Both ways must reach the same hub.
  world.RegisterScene({1, "Built", [&](wh::World& w) {
                         w.CreateObject("Before");
                         inBuild[0] = EventDispatcher::Instance();
                         // A null hub is passed over here so that the build can finish and the
                         // assert after the load reports it.
                         if (inBuild[0])
                           inBuild[0]->RegisterListener(EventID::OnJumpingIcon,
                                                        EventCallback::Of(&a, &Counter::OnEvent));
                         w.CreateObject("Between");
                         EventDispatcherExtension::RegisterListener(nullptr, EventID::OnJumpingIcon,
                                                                    EventCallback::Of(&b, &Counter::OnEvent));
                         inBuild[1] = EventDispatcher::Instance();
                       }});
  // The scene before has its own hub, which goes with it.
  EventDispatcher::Instance()->RegisterListener(EventID::OnJumpingIcon,
                                                EventCallback::Of(&old, &Counter::OnEvent));
  // Builds the scene before it returns, so the pointers taken during the build can be checked
  // right after.
  world.LoadSceneNow(1);

  ASSERT_NE(inBuild[0], nullptr) << "Instance yields nothing while the scene is built";
  EXPECT_EQ(inBuild[1], inBuild[0]);
  EXPECT_EQ(EventDispatcher::Instance(), inBuild[0]);
  EXPECT_EQ(world.FindByName("Singleton - EventDispatcher").size(), 1u);
  // The two made during the build; a third would mean that the old scene's listener had been
  // carried over.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::OnJumpingIcon), 2u);
  EventDispatcher::Instance()->PostEvent(EventID::OnJumpingIcon);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(old.calls, 0) << "the old scene's listeners went with its hub";
  // The first tick after a load must not swap the hub for another, or listeners registered during
  // the build would fall silent.
  world.Tick(1.0f / 60.0f);
  EXPECT_EQ(EventDispatcher::Instance(), inBuild[0]) << "still the one after the first frame";
}

// --- stored level lengths that are no length -----------------------------------------------------

TEST(Mends, AStoredTimeSettingThatIsNoLengthReadsAsTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A length counts when it is above zero and at most 86400 s, one day. 86400.5 lies just past
  // that bound, and 0.5 shows that a very short length is still kept.
  const struct {
    float stored;
    bool bad;
  } values[] = {{0.0f, true}, {-5.0f, true}, {nan, true}, {1e30f, true}, {inf, true}, {86400.5f, true},
                {86400.0f, false}, {0.5f, false}};
  for (const auto& v : values) {
    for (int level : {0, 1}) {
      SCOPED_TRACE("TimeSetting " + std::to_string(v.stored) + " on level " + std::to_string(level));
      // Taken before the match is made, as the line about the stored value is logged while the
      // match is being set up.
      const size_t logStart = wh::LogLineCount();
      MatchSetup s;
      s.level = level;
      s.floats[keys::kTimeSetting] = v.stored;
      Match m(s);
      Timer& timer = *m.gm().timer;
      m.Frames(1);
      EXPECT_FLOAT_EQ(m.gm().originalStartTime(), v.bad ? 300.0f : v.stored);
      EXPECT_EQ(LinesContaining(logStart, "TimeSetting"), v.bad ? 1 : 0);
      // A bad value on level 1 has to show the default of 300 s; the label of a valid length on
      // level 1 is not checked here.
      if (level == 0 || v.bad) {
        EXPECT_EQ(LabelOf(timer.timeText), level == 0 ? "00:00" : "05:00");
      }
      m.Seconds(1.0f);
      if (level == 0) {
        EXPECT_FALSE(m.gm().gameOver) << "the tutorial is never lost by time";
        EXPECT_EQ(LabelOf(timer.timeText), "00:00");
        timer.timeRemaining = v.stored;  // whatever the clock holds
        m.Seconds(0.5f);
        EXPECT_FALSE(m.gm().gameOver);
        EXPECT_EQ(LabelOf(timer.timeText), "00:00");
      } else {
        // Of all the values only a stored 0.5 s can run out within this second; a bad one has
        // become 300 s and 86400 is a whole day.
        EXPECT_EQ(m.gm().gameOver, v.stored == 0.5f);
        if (v.bad) {
          // One frame and one second have passed, about 1.02 s off 300, hence the tolerance of
          // 0.1.
          EXPECT_NEAR(timer.timeRemaining, 299.0f, 0.1f);
        }
      }
    }
  }
}

// The milestone cut must start from the default of 300 and not from the stored NaN, which would
// stay NaN through any sum. The lowered 285 is also saved, so the bad value is gone from the
// store.
TEST(Mends, AMilestoneLevelLowersTheDefaultWhenTheStoredLengthIsNoLength) {
  MatchSetup s;
  s.level = 5;
  s.floats[keys::kTimeSetting] = std::numeric_limits<float>::quiet_NaN();
  Match m(s);
  m.Frames(1);
  EXPECT_FLOAT_EQ(m.gm().originalStartTime(), 285.0f);
  EXPECT_FLOAT_EQ(wh::Prefs::GetFloat(keys::kTimeSetting), 285.0f);
}

TEST(Mends, ClockLabelIsRightForAnyTimeLeft) {
  const float inf = std::numeric_limits<float>::infinity();
  // The labels run one second ahead, rounded down: 3599.5 + 1 = 3600.5 shows 60:00, and 86399 + 1
  // = 86400 shows 1440:00. Times past 86400 show the same 1440:01 as 86400 itself, and negative
  // times and NaN show 00:00.
  const struct {
    float t;
    const char* label;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), "00:00"},
      {-inf, "00:00"},
      {-1e30f, "00:00"},
      {-5.0f, "00:00"},
      {-1.0f, "00:00"},
      {86399.0f, "1440:00"},
      {86400.0f, "1440:01"},
      {1e30f, "1440:01"},
      {inf, "1440:01"},
      {3599.5f, "60:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Timer::Format(c.t), c.label) << c.t;
}

// --- counts at the bounds -------------------------------------------------------------------------

TEST(Mends, CountsSaturateAtTheBoundsOfA32BitInteger) {
  EXPECT_EQ(prefmanager::SaturatingAdd(kMax, 1), kMax);
  EXPECT_EQ(prefmanager::SaturatingAdd(kMax - 1, kMax), kMax);
  EXPECT_EQ(prefmanager::SaturatingAdd(kMin, -1), kMin);
  EXPECT_EQ(prefmanager::SaturatingAdd(kMin + 1, kMin), kMin);
  // Opposite bounds add up to exactly -1, inside the range, so nothing is cut off.
  EXPECT_EQ(prefmanager::SaturatingAdd(kMax, kMin), -1);
  EXPECT_EQ(prefmanager::SaturatingAdd(0, -100), -100) << "a count may go below zero";

  // Made for the prefmanager instance that comes with its scene; nothing is played.
  Match m(MatchSetup{});
  prefmanager& pm = *prefmanager::instance;
  using Add = std::int32_t (prefmanager::*)(std::int32_t);
  using Get = std::int32_t (prefmanager::*)();
  const struct {
    const char* key;
    Add add;
    Get get;
  } counts[] = {{keys::kCoins, &prefmanager::AddCoins, &prefmanager::GetCoinsvalue},
                {keys::kStars, &prefmanager::AddStars, &prefmanager::GetStarvalue},
                {keys::kHint, &prefmanager::AddHints, &prefmanager::Gethintvalue},
                {keys::kRestore, &prefmanager::AddRestores, &prefmanager::GetRestorevalue},
                {keys::kTimer, &prefmanager::AddTimers, &prefmanager::GetTimervalue},
                {keys::kBlow, &prefmanager::AddAirBlows, &prefmanager::GetAirBlowvalue}};
  // Each step is a start value, a change and the total expected: kMax - 3 plus 5 would pass the
  // bound by 2 and stays at kMax, while 7 - 10 gives a plain -3. Steps away from a bound show that
  // a full count can still move.
  const struct {
    std::int32_t start, delta, after;
  } steps[] = {{kMax - 3, 5, kMax}, {kMax, 1, kMax}, {kMax, -1, kMax - 1}, {kMin + 2, -5, kMin},
               {kMin, -1, kMin},    {7, -10, -3},    {0, 0, 0}};
  for (const auto& c : counts)
    for (const auto& st : steps) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(st.start) + " + " + std::to_string(st.delta));
      // Written straight to the store, so the add has to work from the saved value and not from a
      // total it remembers.
      wh::Prefs::SetInt(c.key, st.start);
      // The returned total, the getter and the saved value must agree, or the screen and the store
      // would drift apart.
      EXPECT_EQ((pm.*c.add)(st.delta), st.after);
      EXPECT_EQ((pm.*c.get)(), st.after);
      EXPECT_EQ(wh::Prefs::GetInt(c.key, 0), st.after);
    }
}

TEST(Mends, AWinAndTheNextLevelPayUpToTheBoundAndNoFurther) {
  MatchSetup s;
  s.level = 11;
  s.records[11] = Record("CAT", 0);
  // One below the bound, so a reward of more than one coin would wrap round to a negative count if
  // it were simply added.
  s.ints[keys::kCoins] = kMax - 1;
  s.ints[keys::kStars] = kMax - 1;
  Match m(s);
  m.Ready();
  for (char l : std::string("CAT")) m.Merge(Letter(l));
  // The frame on which the win is found and paid, before the win pop-up comes.
  m.Frames(1);
  EXPECT_EQ(prefmanager::instance->GetCoinsvalue(), kMax);
  EXPECT_EQ(m.flow().goldCoin, kMax);
  EXPECT_EQ(prefmanager::instance->GetStarvalue(), kMax);
  EXPECT_EQ(m.gm().totalStars, kMax);
  m.Seconds(1.5f);
  ASSERT_TRUE(m.flow().WinPopup->activeSelf());
  m.flow().NextLevel();
  m.Seconds(1.0f);
  // The step to level 12 shows that the next match was really set up, so the counts below are read
  // after the change of level.
  EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, 0), 12);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, 0), kMax);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kStars, 0), kMax);
  EXPECT_EQ(m.flow().goldCoin, kMax) << "the next match reads the saved coins";
}

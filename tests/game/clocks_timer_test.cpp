// The level countdown and the clocks of the lose pop-up.
#include <optional>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/match/GameOverTimer.h"
#include "game/match/Timer.h"
#include "game/match/TimerLoseLevel.h"
#include "game/match/TimerRingController.h"
#include "game/screens/UiUtil.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

// Levels divisible by five take 15 s off the stored length, with level 0 left out, and a missing
// value counts as 300. The lower limit looks at the stored value before the cut: 120 still drops
// to 105, while 105 or 119.5 comes back as 120.
TEST(LevelClock, LengthDropsByFifteenOnEveryFifthLevel) {
  const struct {
    std::optional<float> stored;
    int level;
    float length;
    // Expecting nullopt separates a length that was merely defaulted from one written to the
    // prefs: level 4 runs with 300 and leaves the key absent.
    std::optional<float> storedAfter;  // nullopt: still not saved
  } cases[] = {
      {std::nullopt, 4, 300, std::nullopt},
      {std::nullopt, 5, 285, 285},
      {285, 5, 270, 270},
      {120, 10, 105, 105},
      {105, 15, 120, 120},
      {119.5f, 20, 120, 120},
      {250, 7, 250, 250},
      {300, 0, 300, 300},
      {135, 25, 120, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " stored " << c.stored.value_or(-1));
    // A fresh folder and host for each case keep a length saved by one case from becoming the
    // stored value of the next.
    TempDir dir;
    wh::Host host({.dataDir = dir.path(), .logToFile = false});
    if (c.stored) wh::Prefs::SetFloat(keys::kTimeSetting, *c.stored);
    // The level number is static and, like the stored length, has to be in place before the Timer
    // is added: no frame runs before the checks, so the length is worked out during AddComponent.
    GameManager::levelNo = c.level;
    auto* timer = host.world().CreateObject("Timer")->AddComponent<Timer>();
    EXPECT_FLOAT_EQ(timer->timeRemaining, c.length);
    EXPECT_EQ(wh::Prefs::HasKey(keys::kTimeSetting), c.storedAfter.has_value());
    if (c.storedAfter) {
      EXPECT_FLOAT_EQ(wh::Prefs::GetFloat(keys::kTimeSetting), *c.storedAfter);
    }
  }
}

TEST(LevelClock, EveryLoadOfAFifthLevelLowersTheLengthAgain) {
  MatchSetup s;
  s.level = 5;
  Match m(s);
  m.Frames(1);
  EXPECT_FLOAT_EQ(m.gm().originalStartTime(), 285.0f);
  m.flow().RestartGame();
  m.Frames(2);
  // The reloaded clock has already begun to count, hence the tolerance; the start time and the
  // saved length stay exact. The second load starts from the saved 285, so it gives 270.
  EXPECT_NEAR(m.gm().timer->timeRemaining, 270.0f, 0.05f);
  EXPECT_FLOAT_EQ(m.gm().originalStartTime(), 270.0f);
  EXPECT_FLOAT_EQ(wh::Prefs::GetFloat(keys::kTimeSetting), 270.0f);
}

TEST(LevelClock, LabelShowsTheTimeLeftPlusOneSecondInMinutesAndSeconds) {
  const struct {
    float t;
    const char* label;
  } cases[] = {
      {0.4f, "00:01"},  {0.0f, "00:01"},  {-0.5f, "00:00"},   {300.0f, "05:01"}, {299.5f, "05:00"},
      {59.5f, "01:00"}, {58.9f, "00:59"}, {125.25f, "02:06"}, {3.2f, "00:04"},   {599.0f, "10:00"},
  };
  // One second is added and the fraction dropped: 125.25 becomes 126.25 and reads 02:06, and -0.5
  // becomes 0.5 and reads 00:00.
  for (const auto& c : cases) EXPECT_EQ(Timer::Format(c.t), c.label) << c.t;

  MatchSetup s;
  Match m(s);
  m.Frames(1);
  // Exactly 300 would read 05:01, but the first frame has already taken its share, so about 299.98
  // + 1 is cut to 300.
  EXPECT_EQ(LabelOf(m.gm().timer->timeText), "05:00") << "a 300-second level from its first frame";
}

TEST(LevelClock, RunsOutOnTheFirstFrameThatBeginsWithNothingLeft) {
  Match m(MatchSetup{});
  m.Frames(1);
  Timer& timer = *m.gm().timer;
  // Chosen to last one frame but not two: the second frame takes the time below zero without
  // ending the match, and the third finds nothing left, sets it to exactly zero and stops the
  // clock.
  timer.timeRemaining = 0.03f;
  m.Frames(1);
  EXPECT_EQ(LabelOf(timer.timeText), "00:01");
  m.Frames(1);
  EXPECT_LT(timer.timeRemaining, 0.0f);
  EXPECT_FALSE(m.gm().gameOver);
  m.Frames(1);
  EXPECT_TRUE(m.gm().gameOver);
  EXPECT_FALSE(timer.timerIsRunning);
  EXPECT_EQ(timer.timeRemaining, 0.0f);
  EXPECT_TRUE(m.Logged("Time has run out!"));
  m.Seconds(2.1f);
  EXPECT_TRUE(m.flow().losePopup->activeSelf());
}

TEST(LevelClock, TutorialClockReadsZeroAndNeverRunsOut) {
  MatchSetup s;
  s.level = 0;
  s.floats[keys::kTimeSetting] = 2.0f;
  Match m(s);
  // Twice the stored two seconds pass, so a running clock would have ended the match. The label is
  // not the formatted time either, as 2.0 would read 00:03.
  m.Seconds(4.0f);
  EXPECT_EQ(LabelOf(m.gm().timer->timeText), "00:00");
  EXPECT_FLOAT_EQ(m.gm().timer->timeRemaining, 2.0f);
  EXPECT_FALSE(m.gm().gameOver);
}

TEST(LevelClock, FreezeHoldsTheLabelAndTheCountResumesWhereItStood) {
  Match m(MatchSetup{});
  m.Frames(1);
  GameManager& gm = m.gm();
  Timer& timer = *gm.timer;
  timer.timeRemaining = 3.2f;
  m.Frames(1);
  ASSERT_EQ(LabelOf(timer.timeText), "00:04");
  const float held = timer.timeRemaining;
  gm.clockPowerup = true;
  gm.clockPowerupTimeRemaining = 1.0f;
  m.Seconds(0.9f);
  EXPECT_EQ(LabelOf(timer.timeText), "00:04");
  EXPECT_EQ(timer.timeRemaining, held);
  EXPECT_TRUE(gm.clockPowerup);
  m.Seconds(0.2f);
  EXPECT_FALSE(gm.clockPowerup);
  EXPECT_LT(timer.timeRemaining, held);
  // The freeze ends about 0.1 s into this 0.2 s stretch, so the countdown loses just the
  // remainder; time spent frozen is not charged afterwards.
  EXPECT_GT(timer.timeRemaining, held - 0.2f);

  // A freeze also runs down while the countdown is stopped (a full bar), and ends.
  timer.timerIsRunning = false;
  gm.clockPowerup = true;
  gm.clockPowerupTimeRemaining = 0.5f;
  const float stopped = timer.timeRemaining;
  m.Seconds(0.6f);
  EXPECT_FALSE(gm.clockPowerup);
  EXPECT_EQ(timer.timeRemaining, stopped);
}

TEST(LoseClocks, WatchAdOfferCountsTenSecondsThenHidesItsButton) {
  Match m(MatchSetup{});
  m.Frames(1);
  MenuManager& flow = m.flow();
  TimerLoseLevel* lose = m.world().FindComponents<TimerLoseLevel>(true).front();
  wh::GameObject* button = lose->WatchAdBtn.get();
  lose->Duration = 30;  // whatever the editor held, every activation counts ten seconds
  // A leftover count from an earlier showing, which activation has to overwrite.
  lose->remainingDuration = 3;
  flow.GameOverScreen(false);
  // Times are seconds since the pop-up opened. Step n falls at n seconds plus n frames: three
  // steps by 3.5 s leave 7 of 10, so the fill is 0.7. The tenth step reaches zero, and an
  // eleventh, between 11.1 and 11.3 s, hides the button.
  const struct {
    float at;
    const char* label;
    float fill;
    bool button;
  } schedule[] = {
      {0.5f, "00:10", 1.0f, true},  {3.5f, "00:07", 0.7f, true},   {10.5f, "00:00", 0.0f, true},
      {11.1f, "00:00", 0.0f, true}, {11.3f, "00:00", 0.0f, false},  // each step waits 1 s and one frame
  };
  float now = 0.0f;
  for (const auto& step : schedule) {
    SCOPED_TRACE(step.at);
    m.Seconds(step.at - now);
    now = step.at;
    EXPECT_EQ(LabelOf(lose->uiText), step.label);
    EXPECT_NEAR(lose->uiFill->fillAmount.value(), step.fill, 1e-5f);
    EXPECT_EQ(button->activeSelf(), step.button);
  }
  EXPECT_TRUE(m.Logged("End"));
  EXPECT_TRUE(flow.losePopup->activeSelf()) << "the pop-up itself stays";

  flow.losePopup->SetActive(false);
  flow.GameOverScreen(false);
  // No frame has run since the pop-up reopened, so activation itself must reset the label and
  // bring the button back.
  EXPECT_EQ(LabelOf(lose->uiText), "00:10");
  EXPECT_TRUE(button->activeSelf());
}

TEST(LoseClocks, RingClockCountsDownThenTheMatchReturnsToTheMenu) {
  Match m(MatchSetup{});
  m.Frames(1);
  GameOverTimer* ring = m.world().FindComponents<GameOverTimer>(true).front();
  ring->ringTime = 5.0f;
  wh::GameObject* ringImage =
      &ring->gameObject().GetComponent<TimerRingController>()->filledRingTimer->gameObject();
  m.flow().GameOverScreen(false);
  std::vector<std::string> shown;
  int frames = 0;
  // The frame count lets the loop start even if the running flag is not yet set before the first
  // frame.
  while (ring->ringtimerIsRunning || frames == 0) {
    m.Frames(1);
    ++frames;
    const std::string label = LabelOf(ring->timeText);
    // Recording a label only when it changes reduces hundreds of frames to the sequence a player
    // sees, so a skipped or repeated second shows up.
    if (shown.empty() || shown.back() != label) shown.push_back(label);
    if (frames == m.FramesFor(4.8f)) {
      EXPECT_TRUE(ringImage->activeSelf());
    }
    // Ends the test with a failure if the ring never stops, instead of looping forever.
    ASSERT_LT(frames, m.FramesFor(6.0f));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"05", "04", "03", "02", "01", "00"}));
  EXPECT_NEAR(frames * m.dt(), 5.0f, 0.05f);
  EXPECT_FALSE(ringImage->activeInHierarchy()) << "the ring has drained with the count";
  m.Seconds(1.9f);
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
  m.Seconds(0.2f);
  EXPECT_EQ(m.world().activeSceneIndex(), 0) << "the 2 s wait runs on the clock's own object; hiding the "
                                                "drained ring must not switch that object off";
  // The pause flag is static and outlives the scene, so it must be cleared by the time the menu is
  // back.
  EXPECT_FALSE(MenuManager::gameIsPause);
}

TEST(LoseClocks, RingClockShowsSecondsOnlySoAMinuteOrMoreWrapsRound) {
  const struct {
    float ringTime;
    const char* first;  // the label after one frame
  } cases[] = {{5.0f, "05"}, {60.5f, "01"}, {75.0f, "15"}, {0.5f, "01"}};
  // The label rounds like the level clock, then drops whole minutes: 60.5 less one frame, plus
  // one, is about 61.48, which leaves 01.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ringTime);
    Match m(MatchSetup{});
    m.Frames(1);
    GameOverTimer* ring = m.world().FindComponents<GameOverTimer>(true).front();
    ring->ringTime = c.ringTime;
    m.flow().GameOverScreen(false);
    m.Frames(1);
    EXPECT_EQ(LabelOf(ring->timeText), c.first);
  }
}

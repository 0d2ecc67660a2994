// The calendar screen built as the menu builds it: the first-launch entrance on a fresh install,
// the returning player who opens it with a control, a claim and its reward panel, the close that
// brings the menu in, and a screenshot of it in a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Host.h"
#include "engine/app/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/system/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/content/GameData.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsScreen.h"
#include "game/scenes/SharedObjects.h"
#include "game/state/SaveKeys.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

// Local noon on the given December day, with a fixed offset of 60 minutes from UTC so the result
// does not depend on the time zone of the machine running the test.
LocalDateTime Noon(int day) {
  LocalDateTime t;
  t.year = 2026, t.month = 12, t.day = day, t.hour = 12;
  t.utcOffsetMinutes = 60;
  return t;
}

// Not owned: it points into the world that last ran CalendarScene, so read it only while the host
// of that world is alive.
DailyRewardsInterface* g_screen = nullptr;

// A plain function with no captures, shared by the headless tests and the windowed one. It hands
// the built screen back through g_screen.
void CalendarScene(World& w) {
  const auto content = ShippedGameContent();
  wh::GameObject* cam = w.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->clearColour = {0.50f, 0.76f, 0.96f, 1.0f};
  g_screen = BuildDailyRewardsScreen(w, AddCanvas(w), *content->sprites);
}

// Member order matters here: host is built from dir.path(), and since members are destroyed in
// reverse, the host is gone before its data directory is.
struct Screen {
  TempDir dir;
  Host host{{.dataDir = dir.path(), .logToFile = false}};
  LocalDateTime clock = Noon(20);
  int menuEntrances = 0;

  // The clock hook goes in before the host starts, so the first read of the time already gets the
  // test's clock. The prefs are written inside the start callback and ahead of RegisterScene, so
  // the scene finds them when it loads. A firstPlay of 0 is the fresh install and 1 the returning
  // player.
  explicit Screen(int firstPlay = 0, std::function<void()> before = {}) {
    SetLocalNowOverride([this] { return clock; });
    DailyRewardsInterface::menuEntrance = [this] { ++menuEntrances; };
    host.Start([&](World& w) {
      Prefs::SetInt(keys::kFirstPlay, firstPlay);
      if (before) before();
      w.RegisterScene({0, "Menu", CalendarScene});
    });
  }
  // Both hooks are global and capture this object, so they are cleared before it dies. Left in
  // place, the next test would call into a destroyed Screen.
  ~Screen() {
    SetLocalNowOverride({});
    DailyRewardsInterface::menuEntrance = {};
  }
  DailyRewardsInterface& s() { return *g_screen; }
  DailyRewards& rules() { return *DailyRewards::instance; }
  // Asks for activity in the hierarchy, so an object that is on under a hidden parent counts as
  // not shown, and so does an empty reference.
  bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  template <class C>
  bool Shown(const Ref<C>& c) {
    return c && c->gameObject().activeInHierarchy();
  }
  // In the order of the calendar: index 0 is Day 1, index 6 is Day 7.
  std::vector<DailyRewardState> States() {
    std::vector<DailyRewardState> out;
    for (const auto& t : s().dailyRewardsUI) out.push_back(t->state);
    return out;
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.7 s
  // gives 42 steps even if the product lands a hair under 42. Stepping does not move the clock
  // member; a test changes that itself.
  void Seconds(float s) { host.Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

using S = DailyRewardState;

}  // namespace

TEST(DailyRewardsScreen, AFreshInstallOpensTheCalendarOnItsOwnWithDayOneToClaim) {
  Screen t;
  t.Seconds(0.5f);
  EXPECT_FALSE(t.Shown(t.s().canvas)) << "nothing shows before the clock is read";
  // 1.2 s since the start in total, so the opening falls somewhere between 0.5 s and this point.
  t.Seconds(0.7f);
  ASSERT_TRUE(t.Shown(t.s().canvas));
  ASSERT_EQ(t.s().dailyRewardsUI.size(), 7u);
  EXPECT_EQ(t.States(),
            (std::vector<S>{S::UNCLAIMED_AVAILABLE, S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                            S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                            S::UNCLAIMED_UNAVAILABLE}));
  EXPECT_TRUE(t.Shown(t.s().buttonClaim));
  EXPECT_FALSE(t.Shown(t.s().buttonClose));
  EXPECT_FALSE(t.Shown(t.s().panelDebug)) << "the debug panel is off unless asked for";
  EXPECT_EQ(t.s().textTimeDue->text, "You can claim your reward!");
  EXPECT_EQ(t.s().dailyRewardsUI[0]->textDay->text, "Day 1");
  EXPECT_EQ(t.s().dailyRewardsUI[0]->textReward->text, "2");
  // A normalized position of 1 is the top of the scrolled content and 0 the bottom.
  EXPECT_FLOAT_EQ(t.s().scrollRect->verticalNormalizedPosition(), 1.0f) << "Day 1 in the top row";
  // The panel pops in a second after it is first shown, and settles a second later.
  t.Seconds(2.5f);
  EXPECT_NEAR(t.s().PanelDailyRewards->transform().localPosition().x, 0.0f, 1.0f);
}

TEST(DailyRewardsScreen, AClaimShowsTheRewardThenTheCountdownAndCloseBringsTheMenuIn) {
  Screen t;
  t.Seconds(2.5f);
  // Starting from 0 makes the 2 read after the claim the reward alone.
  Prefs::SetInt(keys::kHint, 0);
  t.s().OnClaimClick();
  t.host.Step(1);
  EXPECT_EQ(Prefs::GetInt(keys::kHint), 2);
  EXPECT_TRUE(t.Shown(t.s().panelReward));
  EXPECT_EQ(t.s().textReward->text, "You got 2 Hints!");
  EXPECT_EQ(t.States()[0], S::CLAIMED);
  EXPECT_EQ(t.States()[1], S::UNCLAIMED_UNAVAILABLE);
  const auto& day1 = *t.s().dailyRewardsUI[0];
  const auto& day2 = *t.s().dailyRewardsUI[1];
  EXPECT_EQ(day1.imageRewardBackground->color, day1.colorClaim);
  EXPECT_EQ(day2.imageRewardBackground->color, day2.colorUnclaimed);
  // If the two colours were equal, the two checks above could not tell a claimed day from one to
  // come.
  EXPECT_NE(day1.colorClaim, day2.colorUnclaimed);
  EXPECT_NE(day2.colorUnclaimed, glm::vec4(1.0f)) << "a day to come keeps its colour";
  EXPECT_FALSE(t.Shown(t.s().buttonClaim));
  EXPECT_TRUE(t.Shown(t.s().buttonClose));
  // rfind with position 0 is a prefix test. The last digit of the seconds is left out, so 23:59:50
  // to 23:59:59 all pass and the frames stepped so far do not matter.
  EXPECT_EQ(t.s().textTimeDue->text.rfind("Come back in <b><color=#FF9929>23:59:5", 0), 0u)
      << t.s().textTimeDue->text;
  t.s().OnCloseRewardClick();
  EXPECT_FALSE(t.Shown(t.s().panelReward));
  EXPECT_TRUE(t.Shown(t.s().canvas)) << "keepOpen";

  t.s().OnCloseClick();
  // The slide ends between 1.0 s and 1.4 s after the close: at 1.0 s the canvas is still up, at
  // 1.4 s it is hidden and the entrance has run exactly once.
  t.Seconds(1.0f);
  EXPECT_EQ(t.menuEntrances, 0) << "the panel is still sliding out";
  EXPECT_TRUE(t.Shown(t.s().canvas));
  t.Seconds(0.4f);
  EXPECT_EQ(t.menuEntrances, 1);
  EXPECT_FALSE(t.Shown(t.s().canvas));
  t.Seconds(0.6f);
  EXPECT_NEAR(t.s().PanelDailyRewards->transform().localPosition().x, 0.0f, 1.0f)
      << "back for the next opening";

  // The next day, the countdown runs out while the screen is open: Day 2 becomes claimable.
  t.clock = Noon(21);
  t.clock.minute = 1;  // the claim came a few seconds after noon
  // Sent after the clock is moved, so the resume sees the new time. At noon sharp the 24 hours
  // since the claim would still lack those few seconds.
  t.host.world().SendApplicationPause(false);
  t.host.Step(1);
  EXPECT_EQ(t.States()[1], S::UNCLAIMED_AVAILABLE);
  EXPECT_TRUE(t.s().readyToClaim);
}

TEST(DailyRewardsScreen, AReturningPlayerSeesTheCalendarOnlyWhenAControlOpensIt) {
  Screen t(1);
  t.Seconds(2.0f);
  // The screen's own object is off, yet the rules work without it, as the next check shows.
  EXPECT_FALSE(t.s().gameObject().activeSelf());
  EXPECT_TRUE(t.rules().isInitialized) << "the rules still read the clock";
  t.s().OpenFromMenu();
  t.host.Step(1);
  EXPECT_TRUE(t.Shown(t.s().canvas));
  EXPECT_EQ(t.States()[0], S::UNCLAIMED_AVAILABLE);
  t.s().OnBtnCloseWhenMainClick();
  t.Seconds(1.0f);
  EXPECT_FALSE(t.Shown(t.s().canvas));
  // OnCloseClick raises this count to 1 in the claim test; this handler has to leave it at 0.
  EXPECT_EQ(t.menuEntrances, 0) << "closing from the menu does not run the entrance again";
}

TEST(DailyRewardsScreen, ARewardOfNothingIsNamedWithoutAnAmount) {
  Screen t(0, [] {
    // One reward taken a day before the test clock makes Day 2 the claimable one, which is index 1
    // in rewards.
    Prefs::SetInt(keys::kLastReward, 1);
    LocalDateTime before = Noon(19);
    Prefs::SetString(keys::kLastRewardTime, FormatRoundTrip(before));
  });
  t.Seconds(1.2f);
  // Changed after the start but before the claim, so the text has to come from the amount at claim
  // time. With an amount it would read like "You got 2 Hints!".
  t.rules().rewards[1].reward = 0;
  t.s().OnClaimClick();
  EXPECT_EQ(t.s().textReward->text, "You got Erasers!");
}

TEST(DailyRewardsScreen, TheViewScrollsToTheRowOfTheNextDay) {
  Screen t(0, [] {
    Prefs::SetInt(keys::kLastReward, 6);
    Prefs::SetString(keys::kLastRewardTime, FormatRoundTrip(Noon(19)));
  });
  t.Seconds(1.2f);
  ASSERT_EQ(t.States()[6], S::UNCLAIMED_AVAILABLE);
  EXPECT_FLOAT_EQ(t.s().scrollRect->verticalNormalizedPosition(), 0.0f) << "Day 7 in the last row";
  // Without content taller than the view, a position of 0 would prove nothing about scrolling.
  EXPECT_GT(t.s().scrollRect->ScrollableHeight(), 0.0f);
}

TEST(DailyRewardsScreen, ScreenshotOfTheCalendar) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb";
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir dir;
  LocalDateTime clock = Noon(22);
  SetLocalNowOverride([&] { return clock; });
  HostOptions o;
  o.dataDir = dir.path();
  o.logToFile = false;
  WindowHost host(o);
  if (!host.Open("calendar")) GTEST_SKIP() << "no window can be opened here";
  host.Start([](World& w) {
    // Two days taken, the last one yesterday by this clock, so the picture holds claimed days, Day
    // 3 to claim and days to come.
    Prefs::SetInt(keys::kLastReward, 2);
    Prefs::SetString(keys::kLastRewardTime, FormatRoundTrip(Noon(21)));
    w.RegisterScene({0, "Menu", CalendarScene});
  });
  // 200 frames at 1/60 s are about 3.3 s, enough for the panel to appear, pop in and settle before
  // the picture is taken.
  host.Advance(200, 1.0f / 60.0f);
  const std::filesystem::path out = std::filesystem::path(WH_TEST_ARTIFACTS) / "calendar.png";
  std::filesystem::create_directories(out.parent_path());
  std::string error;
  EXPECT_TRUE(host.Screenshot(out, &error)) << error;
  EXPECT_EQ(g_screen->dailyRewardsUI[2]->state, S::UNCLAIMED_AVAILABLE);
  SetLocalNowOverride({});
}

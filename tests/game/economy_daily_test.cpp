// The daily reward calendar: the day arithmetic against a set clock (the hours around one and two
// days, a clock set back), the saved claim time across a change of time zone, a return from the
// background, the payout by day, the mends of damaged saved values, and the data file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Host.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/system/LocalClock.h"
#include "game/content/GameSprites.h"
#include "game/economy/DailyRewardRules.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsFile.h"
#include "game/economy/IntegrationDailyRewards.h"
#include "game/state/SaveKeys.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

// 2026-12-20T10:00:00 at +01:00.
LocalDateTime At(int day, int hour, int minute = 0, int second = 0, int offsetMinutes = 60) {
  // The year and month are fixed, so day arithmetic in these tests stays within December 2026. The
  // fraction of a second keeps its default and is set separately where a test needs it.
  LocalDateTime t;
  t.year = 2026, t.month = 12, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
  t.utcOffsetMinutes = offsetMinutes;
  return t;
}

// A headless game with a calendar of seven days (amounts 1..7) and a clock the test sets.
struct Calendar {
  // Declared before host, which needs the path. Members are destroyed in reverse order, so the
  // host is gone before its folder is.
  TempDir dir;
  Host host{{.dataDir = dir.path(), .logToFile = false}};
  LocalDateTime clock = At(20, 10);
  DailyRewards* rules = nullptr;

  Calendar() {
    // The override reads clock through this, so a test can move time just by assigning to clock.
    // It also means that a Calendar must stay where it was built.
    SetLocalNowOverride([this] { return clock; });
    // The world owns the component; rules only points to it and is valid as long as host is.
    rules = host.world().CreateObject("DailyRewards")->AddComponent<DailyRewards>();
    // Day i is worth i, so an amount in a later check also tells which day was paid.
    for (int i = 1; i <= 7; ++i) rules->rewards.push_back({"Unit" + std::to_string(i), i, nullptr});
  }
  // The override still points into this object, so it has to be removed before the next test reads
  // the time.
  ~Calendar() { SetLocalNowOverride({}); }

  // A claim of `day` saved at `when`, as the game itself writes it.
  void Saved(int day, const LocalDateTime& when) {
    Prefs::SetInt(keys::kLastReward, day);
    Prefs::SetString(keys::kLastRewardTime, FormatRoundTrip(when));
  }
  // Opens the calendar at `now`.
  void OpenAt(const LocalDateTime& now) {
    // The clock must be set first, because InitializeTimer reads it and works out the reward from
    // it.
    clock = now;
    rules->InitializeTimer();
  }
  // Take the starting position from LogLineCount before the action under test, or an older line
  // could match.
  bool LoggedSince(std::size_t from, const std::string& part) {
    for (const std::string& l : LogLines(from))
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// Adds real elapsed time: it goes through UTC ticks and back to the same offset, so days roll over
// by themselves. 10:00 on the 20th plus 23 h 59 min is 09:59 on the 21st. Negative hours set the
// clock back.
LocalDateTime Plus(const LocalDateTime& t, int hours, int minutes = 0, int seconds = 0) {
  return FromUtcTicks(UtcTicks(t) + hours * dailyrules::kTicksPerHour +
                          (minutes * 60LL + seconds) * dailyrules::kTicksPerSecond,
                      t.utcOffsetMinutes);
}

}  // namespace

TEST(DailyRewards, DayArithmeticAroundOneAndTwoDaysAndAClockSetBack) {
  // An available reward of 0 means nothing to claim. The table treats the gap by size and not by
  // direction: under 24 hours gives nothing, from 24 up to 48 gives day 4, and from 48 on the
  // streak restarts at day 1 with the last day cleared.
  struct Case {
    const char* what;
    int hours, minutes;
    int available, lastReward;
  };
  // Day 3 was claimed at 10:00 on the 20th.
  const Case cases[] = {
      {"23 h 59 m later: not yet", 23, 59, 0, 3},
      {"24 h later: the next day", 24, 0, 4, 3},
      {"47 h 59 m later: still the next day", 47, 59, 4, 3},
      {"48 h later: the streak is lost", 48, 0, 1, 0},
      {"50 h later: the streak is lost", 50, 0, 1, 0},
      {"a clock set back 25 h counts as a day forward", -25, 0, 4, 3},
      {"a clock set back 12 h is the same day", -12, 0, 0, 3},
      {"a clock set back 49 h loses the streak", -49, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // A new calendar for each case, so that no case starts from the state the previous one left.
    Calendar cal;
    cal.Saved(3, At(20, 10));
    cal.OpenAt(Plus(At(20, 10), c.hours, c.minutes));
    EXPECT_EQ(cal.rules->availableReward, c.available) << c.what;
    EXPECT_EQ(cal.rules->lastReward, c.lastReward) << c.what;
  }
}

TEST(DailyRewards, CountdownShowsTotalHoursAndTheNextDayComesOnTheSecond) {
  Calendar cal;
  cal.Saved(3, At(20, 10));
  // 59 seconds short of a full day after the claim.
  cal.OpenAt(At(21, 9, 59, 1));
  EXPECT_EQ(dailyrules::Countdown(cal.rules->GetTimeDifference()), "00:00:59");
  // A clock set back six hours leaves thirty hours to wait, shown as thirty, not six.
  cal.OpenAt(At(20, 4));
  EXPECT_EQ(cal.rules->availableReward, 0);
  EXPECT_EQ(dailyrules::Countdown(cal.rules->GetTimeDifference()), "30:00:00");
  // Exactly 24 hours counts as the next day, and the countdown stops at zero.
  cal.OpenAt(At(21, 10));
  EXPECT_EQ(cal.rules->availableReward, 4);
  EXPECT_EQ(dailyrules::Countdown(cal.rules->GetTimeDifference()), "00:00:00");
}

TEST(DailyRewards, FreshInstallOffersDayOneAndTheClaimPaysHintsAndSavesTheTime) {
  Calendar cal;
  // Starts with some stock, so that the check shows the prize being added to it and not replacing
  // it.
  Prefs::SetInt(keys::kHint, 4);
  cal.OpenAt(At(20, 10, 0, 0));
  ASSERT_EQ(cal.rules->availableReward, 1);
  int heard = 0;
  cal.rules->onClaimPrize.Add(*cal.rules, [&](int day) { heard = day; });
  cal.rules->ClaimPrize();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Prefs::GetInt(keys::kHint), 4 + 1);
  EXPECT_EQ(Prefs::GetInt(keys::kLastReward), 1);
  // The saved form has seven digits of fraction and the local offset.
  EXPECT_EQ(Prefs::GetString(keys::kLastRewardTime), "2026-12-20T10:00:00.0000000+01:00");
  // Claiming uses up the reward at once, with no need to open the calendar again.
  EXPECT_EQ(cal.rules->availableReward, 0);
  // A second claim the same day plays the sound and changes nothing.
  cal.rules->ClaimPrize();
  EXPECT_EQ(Prefs::GetInt(keys::kHint), 5);
}

TEST(DailyRewards, EachDayCreditsItsStockAndDaysPastSevenCreditNothing) {
  struct Case {
    int day;
    const char* key;
  };
  for (const Case& c :
       {Case{1, keys::kHint}, Case{2, keys::kRestore}, Case{3, keys::kTimer}, Case{4, keys::kBlow},
        Case{5, keys::kHint}, Case{6, keys::kBlow}, Case{7, keys::kHint}, Case{8, nullptr}}) {
    Calendar cal;
    // Makes the list eight days long. With seven, a saved day 7 would count as finished and lead
    // back to day 1, and day 8 could not be reached.
    cal.rules->rewards.push_back({"Extra", 8, nullptr});
    // Claimed exactly 24 hours earlier, so the day under test is the one on offer. For day 1 the
    // saved day is 0.
    cal.Saved(c.day - 1, At(19, 10));
    cal.OpenAt(At(20, 10));
    ASSERT_EQ(cal.rules->availableReward, c.day);
    cal.rules->ClaimPrize();
    for (const char* k : {keys::kHint, keys::kRestore, keys::kTimer, keys::kBlow})
      EXPECT_EQ(Prefs::GetInt(k), c.key && std::string(k) == c.key ? c.day : 0)
          << "day " << c.day << " " << k;
    EXPECT_EQ(Prefs::GetInt(keys::kLastReward), c.day) << "the day counts as claimed";
  }
}

TEST(DailyRewards, AFinishedListStartsAgainAtDayOne) {
  Calendar cal;
  // Day 7 is the last of the list and was claimed a day ago, so nothing follows it.
  cal.Saved(7, At(19, 10));
  cal.OpenAt(At(20, 10));
  EXPECT_EQ(cal.rules->availableReward, 1);
  EXPECT_EQ(cal.rules->lastReward, 0);
}

TEST(DailyRewards, SavedClaimTimeRoundTripsAcrossAChangeOfUtcOffset) {
  Calendar cal;
  cal.OpenAt(At(20, 10, 0, 0, 60));
  cal.clock.ticks = 1234567;
  // The clock is read again so that the fraction set just above is part of the claim time.
  cal.rules->InitializeTimer();
  cal.rules->ClaimPrize();
  const std::string saved = Prefs::GetString(keys::kLastRewardTime);
  EXPECT_EQ(saved, "2026-12-20T10:00:00.1234567+01:00");
  const auto back = ParseRoundTrip(saved);
  ASSERT_TRUE(back.has_value());
  // Formatting the parsed value must give the same text, which shows that neither the fraction nor
  // the offset is lost.
  EXPECT_EQ(FormatRoundTrip(*back), saved);
  // The claim was 09:00 UTC. The player flies to +05:30, where a day later is 14:30 local...
  cal.OpenAt(At(21, 14, 29, 59, 330));
  // 14:29:59 at +05:30 is 08:59:59 UTC, a little over a second too early.
  EXPECT_EQ(cal.rules->availableReward, 0);
  // One second past the half hour, because the claim was 0.1234567 s after 09:00 UTC and 14:30:00
  // sharp would still be short.
  cal.OpenAt(At(21, 14, 30, 1, 330));
  EXPECT_EQ(cal.rules->availableReward, 2);
  // ...and to -08:00, where it is 01:00 local: a wall clock that reads "earlier" is a day on.
  cal.OpenAt(At(21, 1, 0, 1, -480));
  EXPECT_EQ(cal.rules->availableReward, 2);
  // 00:59 at -08:00 is 08:59 UTC, a minute short of a day. Nothing was claimed in between, so the
  // same saved time still counts.
  cal.OpenAt(At(21, 0, 59, 0, -480));
  EXPECT_EQ(cal.rules->availableReward, 0);
}

TEST(DailyRewards, AReturnFromTheBackgroundReadsTheDeviceClockAgain) {
  Calendar cal;
  cal.Saved(2, At(20, 10));
  cal.OpenAt(At(20, 11));
  ASSERT_EQ(cal.rules->availableReward, 0);
  // The phone sleeps overnight: no frames run, so the calendar's own clock stands still.
  cal.clock = At(21, 12);
  // Moves the calendar's own time by one second only, although the device clock is already a day
  // ahead.
  cal.rules->TickClock(1.0f);
  cal.rules->CheckRewards();
  EXPECT_EQ(cal.rules->availableReward, 0) << "the frame clock alone has not seen the night";
  cal.host.world().SendApplicationPause(true);
  // It is the return that matters: 26 hours have passed since day 2 was claimed, so day 3 is on
  // offer.
  cal.host.world().SendApplicationPause(false);
  EXPECT_EQ(FormatRoundTrip(cal.rules->now), FormatRoundTrip(At(21, 12)));
  EXPECT_EQ(cal.rules->availableReward, 3);
  // A regained focus does the same.
  cal.clock = At(23, 12);
  cal.host.world().SendApplicationFocus(false);
  cal.host.world().SendApplicationFocus(true);
  // By now 74 hours have passed since the claim, so the streak is lost and day 1 is offered.
  EXPECT_EQ(cal.rules->availableReward, 1);
}

TEST(DailyRewards, NothingIsWorkedOutOrClaimedBeforeTheClockIsRead) {
  Calendar cal;
  const std::size_t from = LogLineCount();
  // Called without InitializeTimer, so there is no time to compare with yet.
  cal.rules->CheckRewards();
  EXPECT_EQ(cal.rules->availableReward, 0);
  cal.rules->ClaimPrize();
  EXPECT_FALSE(Prefs::HasKey(keys::kLastReward));
  // An early claim must write neither key, or a time that was not read from the clock would spoil
  // the streak.
  EXPECT_FALSE(Prefs::HasKey(keys::kLastRewardTime));
  EXPECT_TRUE(cal.LoggedSince(from, "cannot be claimed before"));
  // Until the clock is read, now holds this earliest date.
  EXPECT_EQ(FormatRoundTrip(cal.rules->now), FormatRoundTrip(kEarliestDate));
}

TEST(DailyRewards, OnAFreshInstallTheClockIsReadOnTheFirstUpdate) {
  Calendar cal;
  int initialised = 0;
  // An error adds 100 and a success 1, so a total of 1 means one success and no error.
  cal.rules->onInitialize.Add(*cal.rules,
                              [&](bool error, const std::string&) { initialised += error ? 100 : 1; });
  // One frame is not enough: the component waits before it reads the clock.
  cal.host.Step(1);
  EXPECT_FALSE(cal.rules->isInitialized);
  cal.host.Step(70);  // a little past a second
  EXPECT_TRUE(cal.rules->isInitialized);
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(cal.rules->availableReward, 1);
}

TEST(DailyRewards, AnUnreadableClaimTimeReadsAsNeverClaimedAndTheNextClaimOverwritesIt) {
  Calendar cal;
  Prefs::SetInt(keys::kLastReward, 4);
  // A saved day with a time that cannot be parsed. The day is worth nothing without its time, so
  // both are dropped and the calendar offers day 1.
  Prefs::SetString(keys::kLastRewardTime, "yesterday-ish");
  const std::size_t from = LogLineCount();
  cal.OpenAt(At(20, 10));
  EXPECT_EQ(cal.rules->availableReward, 1);
  EXPECT_EQ(cal.rules->lastReward, 0);
  // The log line quotes the bad text, so a damaged save can be recognised from the log.
  EXPECT_TRUE(cal.LoggedSince(from, "yesterday-ish"));
  cal.rules->ClaimPrize();
  EXPECT_EQ(Prefs::GetString(keys::kLastRewardTime), "2026-12-20T10:00:00.0000000+01:00");
  EXPECT_EQ(Prefs::GetInt(keys::kLastReward), 1);
}

TEST(DailyRewards, ADebugOffsetBeyondTenYearsReadsAsZero) {
  struct Case {
    int saved, read;
    bool logged;
  };
  // The limit is 10 * 365 * 24 = 87600 hours, in both directions and inclusive. One hour more is
  // read as 0 and logged, while accepted values leave no log line.
  for (const Case& c : {Case{87'600, 87'600, false}, Case{-87'600, -87'600, false}, Case{87'601, 0, true},
                        Case{-2'000'000'000, 0, true}, Case{25, 25, false}}) {
    Calendar cal;
    Prefs::SetInt(keys::kDebugTime, c.saved);
    const std::size_t from = LogLineCount();
    cal.OpenAt(At(20, 10));
    EXPECT_EQ(cal.rules->debugTime, c.read) << c.saved;
    EXPECT_EQ(cal.LoggedSince(from, "DebugTime"), c.logged) << c.saved;
  }
}

TEST(DailyRewards, TheDebugOffsetMovesEveryRuleAndIsSavedWithTheClaim) {
  Calendar cal;
  cal.Saved(1, At(20, 10));
  // 24 hours are added to the clock, so the moment of the claim itself already reads as a day
  // later.
  Prefs::SetInt(keys::kDebugTime, 24);
  cal.OpenAt(At(20, 10));
  EXPECT_EQ(cal.rules->availableReward, 2);
  cal.rules->ClaimPrize();
  // The saved time includes the offset: the 21st, though the clock says the 20th. Later gaps are
  // measured with the offset on both sides.
  EXPECT_EQ(Prefs::GetString(keys::kLastRewardTime), "2026-12-21T10:00:00.0000000+01:00");
  EXPECT_EQ(Prefs::GetInt(keys::kDebugTime), 24);
}

TEST(DailyRewards, ASavedLastDayOutsideTheListIsMended) {
  struct Case {
    int saved, lastReward, nextDay;
  };
  // Claimed a day ago: at or past the list's length counts as a finished list; below 0 as none.
  for (const Case& c : {Case{7, 0, 1}, Case{9, 0, 1}, Case{1000, 0, 1}, Case{-3, 0, 1}, Case{6, 6, 7}}) {
    // The list has seven days, so a saved 6 is the largest that still has a next day; 7 and above
    // start over.
    Calendar cal;
    cal.Saved(c.saved, At(19, 10));
    cal.OpenAt(At(20, 10));
    EXPECT_EQ(cal.rules->availableReward, c.nextDay) << c.saved;
    EXPECT_EQ(cal.rules->lastReward, c.lastReward) << c.saved;
  }
  // The same day, a saved 9 shows a finished list with nothing to claim.
  Calendar cal;
  // Claimed an hour ago, so the gap is too short for a restart.
  cal.Saved(9, At(20, 9));
  cal.OpenAt(At(20, 10));
  EXPECT_EQ(cal.rules->availableReward, 0);
  // The saved 9 is brought down to the length of the list instead of being cleared.
  EXPECT_EQ(cal.rules->lastReward, 7);
}

TEST(DailyRewards, ASecondRulesObjectRemovesItselfAndTheFirstSurvivesALoad) {
  Calendar cal;
  GameObject* second = cal.host.world().CreateObject("Another");
  // The calendar's own component came first, so this one is the extra.
  second->AddComponent<DailyRewards>();
  // One step gives the extra object time to remove itself.
  cal.host.Step(1);
  EXPECT_EQ(DailyRewards::instance, cal.rules);
  // The first object is kept when a new scene is loaded, so the calendar carries on across scenes.
  EXPECT_TRUE(cal.rules->gameObject().survivesLoads());
  EXPECT_TRUE(cal.host.world().FindByName("Another").empty());
}

TEST(DailyRewards, TheIntegrationListenerKeepsARunningTotalWhileItIsActive) {
  Calendar cal;
  auto* listener = cal.host.world().CreateObject("Integration")->AddComponent<IntegrationDailyRewards>();
  cal.Saved(2, At(19, 10));
  cal.OpenAt(At(20, 10));
  // Taken after opening the calendar, so that only lines written by the claim are searched.
  const std::size_t from = LogLineCount();
  cal.rules->ClaimPrize();  // day 3 pays 3
  EXPECT_EQ(Prefs::GetInt(keys::kMyReward), 3);
  EXPECT_TRUE(cal.LoggedSince(from, "Unit3 3"));
  // Switching the listener's object off must stop it from hearing claims, without affecting the
  // claims themselves.
  listener->gameObject().SetActive(false);
  cal.OpenAt(At(21, 10));
  cal.rules->ClaimPrize();  // day 4, unheard
  EXPECT_EQ(Prefs::GetInt(keys::kLastReward), 4);
  // Still 3 and not 7: the 4 from the second claim went by while the listener was off.
  EXPECT_EQ(Prefs::GetInt(keys::kMyReward), 3);
}

TEST(DailyRewardsFile, TheShippedDaysLoadAndBadOnesAreRefusedWithTheirPlace) {
  kit::Sprites art;
  art.pencil = std::make_shared<Sprite>();
  // One sprite stands in every slot, as the loader only has to find a picture for each icon name.
  art.eraser = art.clock = art.shuffle = art.star = art.coin = art.pencil;
  std::vector<Reward> days;
  // An empty result means success; otherwise it holds the error text.
  ASSERT_EQ(LoadDailyRewards(DefaultDailyRewardsFile(), art, days), std::nullopt);
  EXPECT_EQ(days.size(), 7u);
  for (const Reward& r : days) {
    EXPECT_GE(r.reward, 1);
    EXPECT_TRUE(r.sprite);
  }
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"[\n  {\"unit\": \"Hints\", \"reward\": 2, \"icon\": \"pencil\"},\n  {\"unit\": \"X\", "
                "\"reward\": -1, "
                "\"icon\": \"pencil\"}\n]",
                "d.json:3:17: day 2: \"reward\" must lie in 0..1000000, got -1"},
           Case{"[{\"unit\": \"X\", \"reward\": 1, \"icon\": \"rocket\"}]",
                "d.json:1:29: day 1: \"icon\" must be one of"},
           Case{"[{\"unit\": \"X\", \"rewrd\": 1, \"icon\": \"pencil\"}]",
                "d.json:1:16: day 1: unknown field 'rewrd'"},
           Case{"[{\"unit\": \"X\", \"reward\": 1.5, \"icon\": \"pencil\"}]",
                "d.json:1:16: day 1: \"reward\" must be a whole"},
           Case{"[]", "d.json:1:1: expected a list of at least one day"},
           Case{"[{\"unit\": \"X\",", "d.json:1:"},
       }) {
    // Starts with one day already in the list, so a parser that cleared it or added days before
    // failing would change the size.
    std::vector<Reward> out{{"kept", 1, nullptr}};
    const auto err = ParseDailyRewards(c.text, "d.json", art, out);
    ASSERT_TRUE(err.has_value()) << c.text;
    // rfind with position 0 matches only at the start, so the expected text may be just the
    // beginning of the message. The last case uses this to check the place alone.
    EXPECT_EQ(err->rfind(c.error, 0), 0u) << *err;
    EXPECT_EQ(out.size(), 1u) << "a refused file leaves the days as they were";
  }
}

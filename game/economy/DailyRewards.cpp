/*
 * Runs the daily claim on top of the saved preferences, which hold the lasting state;
 * availableReward and lastReward are worked out from them again at each check. InitializeTimer
 * must come first, because checks and claims stop early until the clock has been read. A claim
 * tells its listeners, credits the stock, saves the day and its time, then checks again so that
 * the offer closes.
 */
#include "game/economy/DailyRewards.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundEffects.h"
#include "game/state/prefmanager.h"

void DailyRewards::Describe(wh::TypeBuilder<DailyRewards>& t) {
  using D = DailyRewards;
  DescribeCore(t);
  t.ReadOnly("rewards",
             [](D& d) {
               wh::Json list = wh::Json::array();
               for (const Reward& r : d.rewards) list.push_back({{"unit", r.unit}, {"reward", r.reward}});
               return list;
             })
      .ReadOnly(
          "lastRewardTime",
          [](D& d) { return d.lastRewardTime ? wh::FormatRoundTrip(*d.lastRewardTime) : std::string(); })
      .Field("availableReward", &D::availableReward)
      .Field("lastReward", &D::lastReward)
      .Field("keepOpen", &D::keepOpen)
      .Field("debugTime", &D::debugTime)
      .Method("StartTimerOnDailyRewardBtnClick", &D::StartTimerOnDailyRewardBtnClick)
      .Method("InitializeTimer", &D::InitializeTimer)
      .Method("CheckRewards", &D::CheckRewards)
      .Method("ClaimPrize", &D::ClaimPrize)
      .Method("GetTimeDifference", &D::GetTimeDifference)
      .Invokable(kInitializeTimer);
}

void DailyRewards::Start() {
  // A fresh install has nothing available yet (nothing is worked out before the clock is read),
  // so waiting for an available day would never start the clock and the first-launch calendar,
  // which brings the menu in when it closes, would never come.
  if (!isInitialized || availableReward >= 1) Invoke(kInitializeTimer, 1.0f);
}

void DailyRewards::StartTimerOnDailyRewardBtnClick() {
  InitializeTimer();
}

// The order matters: CheckRewards needs the clock and the debug offset, and listeners of
// onInitialize read the results CheckRewards leaves behind.
void DailyRewards::InitializeTimer() {
  InitializeClock();
  const std::int32_t saved = wh::Prefs::GetInt(keys::kDebugTime, 0);
  debugTime = dailyrules::CheckedDebugHours(saved);
  if (debugTime != saved)
    wh::Log("DebugTime " + std::to_string(saved) + " lies beyond " +
            std::to_string(dailyrules::kMaxDebugHours) + " hours either way; read as 0");
  CheckRewards();
  onInitialize.Raise(false, "");
}

void DailyRewards::CheckRewards() {
  if (!isInitialized) return;
  const std::string text = wh::Prefs::GetString(keys::kLastRewardTime, "");
  const std::int32_t saved = wh::Prefs::GetInt(keys::kLastReward, 0);
  lastRewardTime.reset();
  if (!text.empty()) {
    lastRewardTime = wh::ParseRoundTrip(text);
    // The screen repeats this check on every update, so an unreadable text is logged once and
    // again only when a different one turns up.
    if (!lastRewardTime && loggedBadTime_ != text) {
      loggedBadTime_ = text;
      wh::Log("LastRewardTime '" + text + "' is no date; the calendar reads it as never claimed");
    }
  }
  const dailyrules::DayState s =
      dailyrules::Check(lastRewardTime, saved, static_cast<int>(rewards.size()), Effective());
  availableReward = s.availableReward;
  lastReward = s.lastReward;
}

void DailyRewards::ClaimPrize() {
  if (!isInitialized) {
    wh::Log("The daily reward cannot be claimed before the calendar has read the clock");
    return;
  }
  PlaySfx(Sfx::Success);
  if (availableReward >= 1 && availableReward <= static_cast<int>(rewards.size())) {
    // A local copy keeps the notice, the payout and the saved day on the same number even if a
    // listener changes availableReward.
    const int day = availableReward;
    onClaimPrize.Raise(day);
    Credit(day, rewards[static_cast<std::size_t>(day - 1)].reward);
    wh::Prefs::SetInt(keys::kLastReward, day);
    // The saved time includes the debug offset, so the offset is saved beside it. Claimed at +30 h
    // and read back without it, the gap would be 30 h at once and count as a new day.
    wh::Prefs::SetString(keys::kLastRewardTime, wh::FormatRoundTrip(Effective()));
    wh::Prefs::SetInt(keys::kDebugTime, debugTime);
  }
  CheckRewards();
}

// With no claim on record the earliest date stands in, which puts the result far below zero once
// the clock is read.
std::int64_t DailyRewards::GetTimeDifference() const {
  return dailyrules::TicksUntilNext(lastRewardTime.value_or(kEarliestDate), Effective());
}

// The offer itself is not recomputed here; the next CheckRewards finds no saved time and offers
// day 1.
void DailyRewards::ResetSaved() {
  wh::Prefs::DeleteKey(keys::kLastReward);
  wh::Prefs::DeleteKey(keys::kLastRewardTime);
  wh::Prefs::DeleteKey(keys::kDebugTime);
  debugTime = 0;
  lastRewardTime = kEarliestDate;
}

// Runs on leaving as well as on return, but the clock is read again only on return.
void DailyRewards::AfterLifecycle() {
  CheckRewards();
}

void DailyRewards::Credit(int day, std::int32_t amount) {
  const char* key = dailyrules::StockKeyOfDay(day);
  // A day without a stock key credits nothing, though ClaimPrize still records it as claimed.
  if (!key) return;
  if (prefmanager* pm = prefmanager::instance) {
    // A std::string makes the comparisons below go by text rather than by pointer.
    const std::string k = key;
    if (k == keys::kHint)
      pm->AddHints(amount);
    else if (k == keys::kRestore)
      pm->AddRestores(amount);
    else if (k == keys::kTimer)
      pm->AddTimers(amount);
    else
      pm->AddAirBlows(amount);
    return;
  }
  // The menu scene has no progress store of its own; the same saturating count straight to the store.
  wh::Prefs::SetInt(key, prefmanager::SaturatingAdd(wh::Prefs::GetInt(key, 0), amount));
}

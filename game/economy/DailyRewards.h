// The calendar's rules: which day may be claimed, the claim and its payout, the saved state. It
// survives scene loads as the one live instance; the screen (DailyRewardsInterface) and the
// claim listener (IntegrationDailyRewards) reach it through `instance`.
//
// Nothing is worked out and nothing may be claimed until the clock has been read: before that
// `now` is the earliest date, and a check against it would hand out Day 1 at random.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handles.h"
#include "game/economy/DailyRewardsCore.h"
#include "game/economy/Reward.h"

class DailyRewards : public DailyRewardsCore<DailyRewards> {
 public:
  static constexpr const char* kTypeName = "DailyRewards";
  static void Describe(wh::TypeBuilder<DailyRewards>& t);

  std::vector<Reward> rewards;
  std::optional<wh::LocalDateTime> lastRewardTime;  // empty: never claimed (or unreadable)
  int availableReward = 0;
  int lastReward = 0;
  bool keepOpen = true;
  Notification<int> onClaimPrize;
  std::int32_t debugTime = 0;  // whole hours

  void Start() override;

  // Bound to the menu's calendar control.
  void StartTimerOnDailyRewardBtnClick();
  void InitializeTimer();
  static constexpr wh::InvokeHandle kInitializeTimer{"InitializeTimer", &DailyRewards::InitializeTimer};
  void CheckRewards();
  void ClaimPrize();
  // lastRewardTime + 24 h - (now + debugTime), in 100 ns ticks.
  std::int64_t GetTimeDifference() const;
  // now + debugTime: the instant every rule reads.
  wh::LocalDateTime Effective() const { return dailyrules::AddHours(now, debugTime); }
  // The debug panel's reset: forget every claim.
  void ResetSaved();

 protected:
  void AfterLifecycle() override;

 private:
  void Credit(int day, std::int32_t amount);
  std::string loggedBadTime_;  // the unreadable text already reported
};

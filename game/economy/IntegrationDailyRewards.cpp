/*
 * Adds each claimed daily reward to a running total in the preferences. The component listens for
 * claims while it is enabled, looks up the claimed day in the calendar's reward list and saves the
 * new sum at once.
 */
#include "game/economy/IntegrationDailyRewards.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/economy/DailyRewards.h"
#include "game/state/SaveKeys.h"
#include "game/state/prefmanager.h"

void IntegrationDailyRewards::Describe(wh::TypeBuilder<IntegrationDailyRewards>& t) {
  t.Method("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

void IntegrationDailyRewards::OnEnable() {
  DailyRewards& rules = DailyRewards::Instance(gameObject().world());
  listener_ = rules.onClaimPrize.Add(*this, [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
  // The calendar may already be gone at shutdown, so this reads the pointer and tolerates null.
  if (DailyRewards* rules = DailyRewards::instance) rules->onClaimPrize.Remove(listener_);
  listener_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  DailyRewards* rules = DailyRewards::instance;
  // Days count from 1: day 1 reads rewards[0], and a day past the list is ignored.
  if (!rules || day < 1 || day > static_cast<int>(rules->rewards.size())) return;
  const Reward& r = rules->rewards[static_cast<std::size_t>(day - 1)];
  wh::Log(r.unit + " " + std::to_string(r.reward));
  wh::Prefs::SetInt(keys::kMyReward,
                    prefmanager::SaturatingAdd(wh::Prefs::GetInt(keys::kMyReward, 0), r.reward));
  wh::Prefs::Save();
}

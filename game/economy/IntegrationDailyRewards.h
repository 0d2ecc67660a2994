// A claim listener that keeps a running total of every amount claimed ("MY_REWARD_KEY"), to
// show how a game would hook its own economy to the calendar.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

class IntegrationDailyRewards : public wh::Behaviour<IntegrationDailyRewards> {
 public:
  static constexpr const char* kTypeName = "IntegrationDailyRewards";
  static void Describe(wh::TypeBuilder<IntegrationDailyRewards>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeDailyRewards(int day);

 private:
  int listener_ = 0;
};

// One day of the calendar: what it pays (the stock depends on the day, see DailyRewardRules) and
// how its tile shows it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

struct Reward {
  std::string unit;  // the reward's name, as the tile and the reward panel show it
  std::int32_t reward = 0;
  std::shared_ptr<const wh::Sprite> sprite;
};

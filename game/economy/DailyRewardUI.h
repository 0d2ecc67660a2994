// One day tile of the calendar: its day number, what it pays, and a background coloured by
// whether the day is claimed, claimable now, or still to come.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/EnumBounds.h"
#include "engine/core/GameObject.h"
#include "game/economy/Reward.h"

namespace wh {
class Text;
class UiImage;
}  // namespace wh

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };
template <>
struct wh::EnumBounds<DailyRewardState> {
  static constexpr DailyRewardState first = DailyRewardState::UNCLAIMED_AVAILABLE,
                                    last = DailyRewardState::CLAIMED;
};

class DailyRewardUI : public wh::Behaviour<DailyRewardUI> {
 public:
  static constexpr const char* kTypeName = "DailyRewardUI";
  static void Describe(wh::TypeBuilder<DailyRewardUI>& t);

  bool showRewardName = false;
  wh::Ref<wh::Text> textDay;
  wh::Ref<wh::Text> textReward;
  wh::Ref<wh::UiImage> imageRewardBackground;
  wh::Ref<wh::UiImage> imageReward;
  glm::vec4 colorClaim{1.0f};
  glm::vec4 colorUnclaimed{1.0f};
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  // Takes colorUnclaimed from the background as built.
  void Awake() override;
  void Initialize();
  void Refresh();
};

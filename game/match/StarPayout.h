// The stars a merge pays: how many, where they rise from, and the picture that flies to the
// HUD's star counter.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace wh {
struct Sprite;
}

class StarPayout {
 public:
  // Every merge pays one star; a merge that continues a combo pays two more.
  static constexpr int kStarsPerMerge = 1;
  static constexpr int kComboBonusStars = 2;
  static constexpr int kComboFromCount = 2;
  // The star flights' lengths cycle from the first through the step up to the last.
  static constexpr float kFirstFlight = 0.3f, kFlightStep = 0.02f, kLastFlight = 0.5f;
  static constexpr float kStarSize = 68.0f;

  static int StarsFor(int comboCount) {
    return kStarsPerMerge + (comboCount >= kComboFromCount ? kComboBonusStars : 0);
  }
  // Where the stars of a merge rise from, sideways: from the bar slot of the merge's middle
  // copy (`mid`); `current` when no bar entry stands there.
  static float Offset(const std::vector<wh::Ref<wh::GameObject>>& bar, const glm::vec3& mid, float current);
  // The point in the star layer under which a star rises for a merge at world point `p`.
  static glm::vec3 RisePoint(float offset, const glm::vec3& p);
  // A hidden star picture under `layer`, ready to fly.
  static wh::GameObject* MakeStar(wh::World& world, std::shared_ptr<const wh::Sprite> icon,
                                  const wh::Ref<wh::GameObject>& layer);
  // The next flight length after `flight`.
  static float NextFlight(float flight);
};

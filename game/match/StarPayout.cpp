/*
 * Computes where a merge's star rises, builds its hidden picture and steps the flight length; the
 * caller keeps the offset and flight between calls.
 */
#include "game/match/StarPayout.h"

#include "game/screens/UiUtil.h"

float StarPayout::Offset(const std::vector<wh::Ref<wh::GameObject>>& bar, const glm::vec3& mid,
                         float current) {
  for (size_t n = 0; n < bar.size(); ++n) {
    if (!bar[n]) continue;
    const glm::vec3 d = bar[n]->transform().position() - mid;
    if (glm::dot(d, d) < 1e-10f) {
      // Slot index 1 is the zero point: index 0 gives -0.278574, index 2 gives 0.278574, and index
      // 4 gives 3 * 0.328574 = 0.985722.
      const float f = static_cast<float>(static_cast<int>(n) - 1);
      current = n >= 3 ? f * 0.328574f : f * 0.278574f;
    }
  }
  return current;
}

glm::vec3 StarPayout::RisePoint(float offset, const glm::vec3& p) {
  return {offset + (p.x - 0.641426f), p.y - 3.18f, 0.0f};
}

wh::GameObject* StarPayout::MakeStar(wh::World& world, std::shared_ptr<const wh::Sprite> icon,
                                     const wh::Ref<wh::GameObject>& layer) {
  wh::GameObject* star = MakeImageObject(world, "Star", std::move(icon), kStarSize, kStarSize);
  star->SetActive(false);
  if (layer) star->transform().SetParent(&layer->transform(), false);
  return star;
}

float StarPayout::NextFlight(float flight) {
  flight += kFlightStep;
  // The tolerance absorbs float rounding in the repeated sums: after 0.48 the next sum is about
  // 0.5, so the cycle returns to 0.3.
  return flight >= kLastFlight - 1e-6f ? kFirstFlight : flight;
}

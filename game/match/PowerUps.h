// The four power-ups' rules, apart from the match controller that runs them: how a stock is
// spent, which copies the pencil moves, how hard the shuffle blows, and how the eraser puts a
// bar entry back into the tray. GameManager's power-up operations read these and change the
// match themselves.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"

namespace wh {
class Random;
}
class prefmanager;

class PowerUps {
 public:
  using Entries = std::vector<wh::Ref<wh::GameObject>>;

  // The clock holds the countdown this long (game time).
  static constexpr float kFreeze = 10.0f;
  // The shuffle's wind shows this long, and the shuffle needs this long before it blows again
  // (both game time).
  static constexpr float kWindShow = 1.3f;
  static constexpr float kRecharge = 3.0f;
  // The eraser: its copies fly this long to their drop point, the bar lets its old entries go
  // this much real time later, and it has this many drop points.
  static constexpr float kEraserFlight = 0.4f;
  static constexpr float kClearWait = 0.1f;
  static constexpr int kDropPoints = 7;
  // A copy the pencil moves is turned a little less than a tapped one.
  static constexpr glm::vec3 kPencilTurn{-70.0f, 180.0f, 0.0f};

  // One use: the live count drops by one but never below 0, the saved count becomes what the
  // store holds less one (the two are lowered apart, as a purchase raises them apart).
  // Without a store (a bare test scene) only the live count drops.
  static void Spend(std::int32_t& live, prefmanager* store, std::int32_t (prefmanager::*get)(),
                    void (prefmanager::*set)(std::int32_t));

  // The copies the pencil moves into the bar, in the order it moves them (empty: it does
  // nothing and spends nothing). `bar` is the bar as it counts now; `inPlay` the play-area
  // list. Copies that are gone, asleep or already in the bar are never chosen. `rnd` is drawn
  // from only when the bar is empty and some copy can be chosen.
  static Entries PencilPicks(const Entries& bar, const Entries& inPlay, wh::Random& rnd);

  // The shuffle's push for one copy, drawn x, y, z in this order.
  static glm::vec3 ShufflePush(wh::Random& rnd);

  // A new copy of a bar entry at the entry's place and turn, sized for the tray, moved by
  // physics again but with its collider still off, and no longer marked as standing in the bar.
  static wh::GameObject* ReturnToTray(wh::World& world, const wh::GameObject& entry);

  // Whether `copy` is one of `list`.
  static bool Holds(const Entries& list, const wh::GameObject* copy);
};

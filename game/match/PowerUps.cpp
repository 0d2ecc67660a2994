/*
 * Works out what a power-up does and leaves the match's lists to the caller: Spend lowers the
 * counts, and ReturnToTray creates the one new object. The pencil's choice runs on kinds: the bar
 * is turned into a list of kinds, each picked copy adds its own, and picking stops once some kind
 * stands exactly three times.
 */
#include "game/match/PowerUps.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/match/CopyPhysics.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"
#include "game/state/prefmanager.h"

namespace {
using Entries = PowerUps::Entries;
using Kinds = std::vector<std::int32_t>;

Kinds KindsOf(const Entries& bar) {
  Kinds out;
  for (const auto& e : bar) out.push_back(KindOf(e));
  return out;
}

// Kinds standing exactly `times` times, in the order each first appears.
Kinds KindsStanding(const Kinds& kinds, long times) {
  Kinds out;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::int32_t k = kinds[i];
    // A kind already seen before this index has been judged, so it is skipped and appears at most
    // once in the result.
    if (std::find(kinds.begin(), kinds.begin() + static_cast<long>(i), k) !=
        kinds.begin() + static_cast<long>(i))
      continue;
    if (std::count(kinds.begin(), kinds.end(), k) == times) out.push_back(k);
  }
  return out;
}
bool HoldsTriple(const Kinds& kinds) {
  return !KindsStanding(kinds, 3).empty();
}
}  // namespace

bool PowerUps::Holds(const Entries& list, const wh::GameObject* copy) {
  return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == copy; });
}

void PowerUps::Spend(std::int32_t& live, prefmanager* store, std::int32_t (prefmanager::*get)(),
                     void (prefmanager::*set)(std::int32_t)) {
  live = std::max<std::int32_t>(0, live - 1);
  if (!store) return;
  const std::int32_t stored = (store->*get)();
  // A count already at the lowest whole number stays there rather than wrapping round.
  (store->*set)(stored == std::numeric_limits<std::int32_t>::min() ? stored : stored - 1);
}

Entries PowerUps::PencilPicks(const Entries& bar, const Entries& inPlay, wh::Random& rnd) {
  Entries picks;
  // Looks at the picks made so far as well as the bar, so a copy listed twice in the play area is
  // moved once.
  auto choosable = [&](const wh::Ref<wh::GameObject>& c) {
    return c && c->activeInHierarchy() && !Holds(bar, c.get()) && !Holds(picks, c.get());
  };
  Kinds kinds = KindsOf(bar);
  // Walks the play-area list and moves copies of kind `k` until `most` are moved; once the bar
  // (with the moved ones in it) holds a triple, nothing more moves.
  auto walk = [&](std::int32_t k, size_t most) {
    for (const auto& c : inPlay) {
      if (picks.size() >= most || HoldsTriple(kinds)) break;
      if (!choosable(c) || KindOf(c) != k) continue;
      picks.push_back(c);
      kinds.push_back(k);
    }
  };
  if (bar.empty()) {
    Entries pool;
    for (const auto& c : inPlay)
      if (choosable(c)) pool.push_back(c);
    if (pool.empty()) return {};
    // The random copy only decides the kind. The walk starts again from the front of the list, so
    // the drawn copy itself need not be among those moved. The huge limit means that the triple,
    // or the end of the list, stops it.
    walk(KindOf(pool[static_cast<size_t>(rnd.Range(0, static_cast<int>(pool.size())))]), kinds.max_size());
    return picks;
  }
  const Kinds pairs = KindsStanding(kinds, 2);
  // A pair needs one more copy, so six entries still leave room: kinds 4, 9, 9 ask for one more 9.
  // With several pairs, the one that appears first in the bar is served.
  if (bar.size() <= 6 && !pairs.empty()) {
    walk(pairs.front(), 1);
    return picks;
  }
  // With no pair to complete, a single front entry needs two more copies, and 5 + 2 makes 7.
  if (bar.size() > 5) return {};
  walk(kinds.front(), kinds.max_size());
  return picks;
}

glm::vec3 PowerUps::ShufflePush(wh::Random& rnd) {
  // The upper bounds are excluded, as in the pool draw above: x runs from -3 to 2, y is 6 or 7,
  // and z runs from -2 to 2, so the push is upward.
  const int x = rnd.Range(-3, 3);
  const int y = rnd.Range(6, 8);
  const int z = rnd.Range(-2, 3);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

wh::GameObject* PowerUps::ReturnToTray(wh::World& world, const wh::GameObject& entry) {
  wh::GameObject* copy =
      world.Instantiate(&entry, entry.transform().position(), entry.transform().rotation());
  copy->SetActive(true);
  copy->transform().SetLocalScale(copyrules::TrayScale(*copy));
  SetCopyKinematic(*copy, false);
  SetCopyColliderEnabled(*copy, false);
  // A flag left set would make the outline selection treat this copy as a bar entry and not
  // restore its tray size after a highlight.
  if (auto* id = copy->GetComponent<ItemId>()) id->isInTileBar = false;
  return copy;
}

/*
 * Groups the bar by kind, finds and removes triples, and colours the slots by how many are free.
 * It keeps no state: the caller passes in the bar, and a kind that Triples reports can go to
 * OfKind, whose result Remove takes out. Kinds are compared through KindOf, while removal goes by
 * the reference itself.
 */
#include "game/match/TileBar.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"

void TileBar::Sort(Entries& bar) {
  // Kinds are ranked by first appearance, not by number: 4, 7, 4, 2, 7 gives the order 4, 7, 2 and
  // the bar 4, 4, 7, 7, 2.
  std::vector<std::int32_t> orderedList;
  for (const auto& e : bar) {
    const std::int32_t k = KindOf(e);
    if (std::find(orderedList.begin(), orderedList.end(), k) == orderedList.end()) orderedList.push_back(k);
  }
  auto rank = [&](const wh::Ref<wh::GameObject>& e) -> int {
    // Entries whose object is gone rank before every kind and so gather at the front.
    if (!e) return -1;
    return static_cast<int>(std::find(orderedList.begin(), orderedList.end(), KindOf(e)) -
                            orderedList.begin());
  };
  // The stable sort keeps copies of one kind in the order they already stood.
  std::stable_sort(bar.begin(), bar.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

std::vector<wh::Ref<wh::MeshRenderer>> TileBar::Tiles(const wh::Ref<wh::GameObject>& slots) {
  std::vector<wh::Ref<wh::MeshRenderer>> tiles;
  const int count = slots ? slots->transform().childCount() : 0;
  for (int i = 0; i < count; ++i) {
    wh::Transform* tile = slots->transform().GetChild(i)->Find("Tile");
    auto* mr = tile ? tile->gameObject().GetComponent<wh::MeshRenderer>() : nullptr;
    // A slot without a tile renderer still gets an empty reference, so that index i in this list
    // stays slot i when tinting.
    tiles.push_back(mr ? mr->ref<wh::MeshRenderer>() : wh::Ref<wh::MeshRenderer>());
  }
  return tiles;
}

void TileBar::TintFreeSlots(int used, const std::vector<wh::Ref<wh::MeshRenderer>>& tiles) {
  const int count = static_cast<int>(tiles.size());
  // Only slots from index `used` on take the warning colour. The rest, and all of them when there
  // is room enough, are set back to the plain colour, so a call after a removal clears an old
  // warning.
  const bool warn = count - used <= kWarnFreeSlots;
  for (int i = 0; i < count; ++i)
    if (wh::MeshRenderer* mr = tiles[static_cast<size_t>(i)].get()) mr->colour = warn && i >= used ? kWarnColour : kSlotColour;
}

void TileBar::TintFreeSlots(int used, const wh::Ref<wh::GameObject>& slots) {
  TintFreeSlots(used, Tiles(slots));
}

std::vector<std::int32_t> TileBar::Triples(const Entries& bar) {
  std::vector<std::int32_t> triples, seen;
  for (const auto& e : bar) {
    const std::int32_t k = KindOf(e);
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
    seen.push_back(k);
    const auto count = std::count_if(bar.begin(), bar.end(), [&](const auto& x) { return KindOf(x) == k; });
    // Exactly three: a kind standing four times is not reported.
    if (count == 3) triples.push_back(k);
  }
  return triples;
}

TileBar::Entries TileBar::OfKind(const Entries& bar, std::int32_t kind) {
  Entries out;
  for (const auto& e : bar)
    if (KindOf(e) == kind) out.push_back(e);
  return out;
}

void TileBar::Remove(Entries& bar, const Entries& gone) {
  for (const auto& g : gone) {
    // Each entry of `gone` removes at most one match, and one no longer in the bar is passed over.
    // Other copies of the same kind stay.
    auto it = std::find(bar.begin(), bar.end(), g);
    if (it != bar.end()) bar.erase(it);
  }
}

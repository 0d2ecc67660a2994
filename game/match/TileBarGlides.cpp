/*
 * Every update pairs bar entries by index with slot positions, compares each target with the one
 * recorded on the previous call and starts a tween where they differ. The record is rebuilt from
 * the current bar before it replaces the old one.
 */
#include "game/match/TileBarGlides.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"

void TileBarGlides::Update(const TileBar::Entries& bar, const wh::Ref<wh::GameObject>& slots) {
  const int count = slots ? slots->transform().childCount() : 0;
  if (tilesOf_ != slots || tileCount_ != count) {
    tiles_ = TileBar::Tiles(slots);
    tilesOf_ = slots;
    tileCount_ = count;
  }
  TileBar::TintFreeSlots(static_cast<int>(bar.size()), tiles_);
  std::vector<Sent> sent;
  sent.reserve(bar.size());
  for (size_t n = 0; n < bar.size(); ++n) {
    wh::GameObject* copy = bar[n].get();
    if (!copy) continue;
    copy->transform().SetLocalScale(copyrules::BarScale(*copy));
    auto* id = copy->GetComponent<ItemId>();
    if (!id || !id->isInTileBar || count == 0) continue;
    // Entry 8 of a seven-slot bar is held to index 6; the zero-count check above keeps the index
    // from reaching -1.
    const glm::vec3 target =
        slots->transform().GetChild(std::min(static_cast<int>(n), count - 1))->position();
    auto was = std::find_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.copy == bar[n]; });
    if (was == sent_.end() || was->target != target) {
      copy->world().GetSystem<wh::TweenSystem>()->MoveTo(copy, target, kGlideTime);
      ++started_;
    }
    sent.push_back({bar[n], target});
  }
  sent_ = std::move(sent);
}

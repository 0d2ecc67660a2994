/*
 * Feeds the engine state, the level number, then each match controller, timer and active copy into
 * one hash, in a fixed order. It only reads the match, so taking the hash does not change the run.
 */
#include "game/match/MatchStateHash.h"

#include "engine/core/World.h"
#include "engine/replay/StateHash.h"
#include "game/match/GameManager.h"
#include "game/match/ItemId.h"
#include "game/match/Timer.h"

std::uint64_t HashGameState(wh::World& world) {
  wh::StateHash h;
  h.AddEngineState(world);
  h.Add(GameManager::levelNo);
  for (GameManager* gm : world.FindComponents<GameManager>(false)) {
    h.Add(std::string_view("match"));
    // The list needs a single element type, so counts and flags alike are widened to 64 bits.
    for (std::int64_t v :
         {std::int64_t{gm->numberOfLetterLeft}, std::int64_t{gm->collectedStars},
          std::int64_t{gm->totalStars}, std::int64_t{gm->pencilAmount}, std::int64_t{gm->eraserAmount},
          std::int64_t{gm->clockAmount}, std::int64_t{gm->shuffleAmount}, std::int64_t{gm->gameOver},
          std::int64_t{gm->isMerging}, std::int64_t{gm->clockPowerup}})
      h.Add(v);
    h.AddRounded(gm->clockPowerupTimeRemaining, 1e-3);
    for (const auto& level : gm->dataLevel) h.Add(level.itemNo);
    // An entry whose object is gone still adds a value, so the bar's length and order both count.
    for (const auto& slot : gm->tileBar) h.Add(slot ? std::int64_t{KindOf(slot)} : -1);
  }
  for (Timer* t : world.FindComponents<Timer>(false)) h.AddRounded(t->timeRemaining, 1e-3);
  for (ItemId* item : world.FindComponents<ItemId>(false)) {
    wh::GameObject& o = item->gameObject();
    // Inactive copies are left out whole, kind and position.
    if (!o.activeInHierarchy()) continue;
    h.Add(item->id);
    const glm::vec3 p = o.transform().position();
    for (int i = 0; i < 3; ++i) h.AddRounded(p[i], 1e-3);
  }
  return h.value();
}

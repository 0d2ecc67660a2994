// Sends the tile bar's copies gliding to their slots. A copy glides when the slot it should stand
// in changes (it came into the bar, or the entries ahead of it moved up), not on every tick: one
// glide of kGlideTime takes it there, and the bar's rules and the level bot see the same bar.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/match/TileBar.h"

class TileBarGlides {
 public:
  static constexpr float kGlideTime = 0.2f;

  // Sizes every entry for the bar and tints the free slots (see TileBar), and starts a glide for
  // each entry that has landed in the bar and whose slot (a child of `slots`, by position; past
  // the last slot, the last one) is not the one it was last sent to.
  void Update(const TileBar::Entries& bar, const wh::Ref<wh::GameObject>& slots);
  // How many glides have been started, for tests and benchmarks.
  std::uint64_t started() const { return started_; }

 private:
  struct Sent {
    wh::Ref<wh::GameObject> copy;
    glm::vec3 target;
  };
  // The copies in the bar that have been sent, and where; a copy that leaves the bar (or lets go
  // of it) drops out, so coming back sends it again.
  std::vector<Sent> sent_;
  std::uint64_t started_ = 0;
  // The slots' tiles, looked up by name once rather than on every tick.
  wh::Ref<wh::GameObject> tilesOf_;
  int tileCount_ = -1;
  std::vector<wh::Ref<wh::MeshRenderer>> tiles_;
};

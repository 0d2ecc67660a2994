// The tile bar's rules over the list of bar entries: kinds stay together in the order they
// first came in, and three of a kind make a triple. TileBarGlides moves the entries to their slots.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"

namespace wh {
class MeshRenderer;
}

class TileBar {
 public:
  using Entries = std::vector<wh::Ref<wh::GameObject>>;

  // Groups equal kinds, keeping the order in which each kind first appears (a stable sort).
  static void Sort(Entries& bar);
  // Warns of a filling bar: once two or fewer slots are free, the free ones wear the warning tint.
  static void TintFreeSlots(int used, const wh::Ref<wh::GameObject>& slots);
  // The same over the slots' tiles, found once (see Tiles): a renderer that is gone is passed over.
  static void TintFreeSlots(int used, const std::vector<wh::Ref<wh::MeshRenderer>>& tiles);
  // The renderer of each slot's "Tile", in slot order (a null one where a slot has none).
  static std::vector<wh::Ref<wh::MeshRenderer>> Tiles(const wh::Ref<wh::GameObject>& slots);
  static constexpr int kWarnFreeSlots = 2;
  static constexpr glm::vec4 kSlotColour{0.93f, 0.90f, 1.0f, 1.0f}, kWarnColour{1.0f, 0.62f, 0.52f, 1.0f};
  // The kinds that appear exactly three times, in bar order.
  static std::vector<std::int32_t> Triples(const Entries& bar);
  // The entries of one kind, in bar order.
  static Entries OfKind(const Entries& bar, std::int32_t kind);
  // Takes each of `gone` out of the bar.
  static void Remove(Entries& bar, const Entries& gone);
};

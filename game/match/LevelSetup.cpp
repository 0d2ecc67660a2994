/*
 * Stateless helpers for laying out a level: word placement, the item range and slot visibility.
 */
#include "game/match/LevelSetup.h"

std::vector<wh::Ref<wh::GameObject>> LevelSetup::MapWord(const std::vector<wh::Ref<wh::GameObject>>& word,
                                                         int slots) {
  std::vector<wh::Ref<wh::GameObject>> mapping(static_cast<size_t>(std::max(slots, 0)));
  const int n = static_cast<int>(word.size());
  // Both halves round down: 7 slots and 4 letters give 3 - 2 = 1, filling slots 1 to 4. A word
  // longer than the row can make this negative; the check below then drops the overhanging
  // letters.
  const int s = slots / 2 - n / 2;
  for (int i = 0; i < n; ++i) {
    const int slot = s + i;
    if (slot >= 0 && slot < slots) mapping[static_cast<size_t>(slot)] = word[static_cast<size_t>(i)];
  }
  return mapping;
}

int LevelSetup::ItemBound(int level) {
  // Integer division rounds up to a multiple of five: level 7 gives 11 / 5 = 2, so 10.
  return level <= 50 ? ((level + 4) / 5) * 5 : 145;
}

void LevelSetup::SetSlotDrawn(wh::GameObject* slot, bool drawn) {
  if (!slot) return;
  for (auto& c : slot->components())
    if (c->Type().name == "MeshRenderer" || c->Type().name == "SpriteRenderer") c->SetEnabled(drawn);
}

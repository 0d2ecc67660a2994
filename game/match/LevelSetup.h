// The level set-up's arithmetic: which record a level plays, where the word sits in the row of
// letter slots, and how far into the item templates a level may reach.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class LevelSetup {
 public:
  // Levels from here on play a generated record whatever the list holds.
  static constexpr int kFirstGeneratedLevel = 36;
  // From here on the word row is hidden (the level is items only).
  static constexpr int kFirstHiddenWordLevel = 60;
  // The number of item triples a generated record asks for: [low, high).
  static constexpr int kGeneratedItemsLow = 10, kGeneratedItemsHigh = 35;

  // The word's letters centred in a row of `slots` slots; slots outside the word stay empty.
  static std::vector<wh::Ref<wh::GameObject>> MapWord(const std::vector<wh::Ref<wh::GameObject>>& word,
                                                      int slots);
  // The highest item template a level draws from: 5 for levels 1-5, 10 for 6-10, ... 50 for
  // 46-50, and 145 after that.
  static int ItemBound(int level);
  // Shows or hides a letter slot's tile.
  static void SetSlotDrawn(wh::GameObject* slot, bool drawn);
};

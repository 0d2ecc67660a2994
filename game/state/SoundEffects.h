// The effects the match and its screens play, by name. The numbers are the sound service's
// table slots; they must stay in step with the clips the bank makes for those slots.
#pragma once
#include "game/content/SoundBank.h"

enum class Sfx : int {
  Close = 1,         // close button, the "off" click
  Open = 2,          // open or confirm click
  ComboChime = 3,    // a merge that continues a combo, first layer
  ComboSparkle = 4,  // its second layer, right after the chime
  Lose = 5,          // the lose pop-up
  Merge = 6,         // a plain triple merge
  Pick = 7,          // a copy taken into the tile bar
  HeapDrop = 8,      // the level's heap spawned
  Success = 9,       // the win pop-up
};

static_assert(static_cast<int>(Sfx::Close) == kSoundClose && static_cast<int>(Sfx::Open) == kSoundOpen &&
                  static_cast<int>(Sfx::ComboChime) == kSoundComboChime &&
                  static_cast<int>(Sfx::ComboSparkle) == kSoundComboSparkle &&
                  static_cast<int>(Sfx::Lose) == kSoundLose && static_cast<int>(Sfx::Merge) == kSoundMerge &&
                  static_cast<int>(Sfx::Pick) == kSoundPick &&
                  static_cast<int>(Sfx::HeapDrop) == kSoundHeapDrop &&
                  static_cast<int>(Sfx::Success) == kSoundSuccess,
              "the effect names and the bank's slots disagree");

// Plays an effect through the live sound service; nothing when there is none (SoundManager.cpp).
void PlaySfx(Sfx effect);

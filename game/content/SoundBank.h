// The game's sounds, made in code at start: the effect table the sound service plays by number,
// and the background music loop.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

// Effect numbers, as the callers use them. 0 is never played; its clip is empty.
enum SoundEffect : int {
  kSoundNone = 0,
  kSoundClose = 1,         // close button, the "off" click: soft and low
  kSoundOpen = 2,          // open or confirm click: bright
  kSoundComboChime = 3,    // a merge that continues a combo, first layer: rising chime
  kSoundComboSparkle = 4,  // second layer, started right after 3: sparkle in the same key
  kSoundLose = 5,          // the lose pop-up: a descending, sad phrase
  kSoundMerge = 6,         // a plain triple merge: pop and chime
  kSoundPick = 7,          // an item accepted into the tile bar: wooden tap
  kSoundHeapDrop = 8,      // the level's heap spawned: tumbling blocks
  kSoundSuccess = 9,       // win, wheel payout, daily reward: major arpeggio
  kSoundLeaves = 10,       // leaves transition: rustling swish
  kSoundEffectCount = 11,
};

// kSoundEffectCount mono clips, indexed by SoundEffect.
std::vector<wh::AudioClip> MakeEffectClips();

// A 10 s stereo loop in C major (I–vi–IV–V at 96 beats a minute) that joins seamlessly.
wh::AudioClip MakeMusicLoop();

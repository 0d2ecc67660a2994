// The game's sounds as the sound service plays them: the effect table, indexed by SoundEffect,
// and the music loop. Made once into the game's content (GameContent) and shared by every scene.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

struct GameClips {
  std::vector<std::shared_ptr<const wh::AudioClip>> effects;
  std::shared_ptr<const wh::AudioClip> music;
};

std::shared_ptr<const GameClips> MakeGameClips();

/*
 * Builds the shared sound set; effects keep the order of MakeEffectClips, since their position is
 * their index.
 */
#include "game/content/GameClips.h"

#include "game/content/SoundBank.h"

std::shared_ptr<const GameClips> MakeGameClips() {
  auto clips = std::make_shared<GameClips>();
  for (auto& clip : MakeEffectClips())
    clips->effects.push_back(std::make_shared<const wh::AudioClip>(std::move(clip)));
  clips->music = std::make_shared<const wh::AudioClip>(MakeMusicLoop());
  return clips;
}

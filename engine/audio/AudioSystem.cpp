/*
 * Picks tagged one-shots out of the backend's play record and registers the audio component type.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace wh {

// After 10 plays `next` becomes 10, the sequence of the coming play.
std::vector<int> AudioSystem::OneShotTagsSince(std::uint64_t since, std::uint64_t* next) const {
  *next = backend_->PlayCount();
  std::vector<int> tags;
  for (const PlayRecord& p : backend_->Plays())
    if (p.sequence >= since && !p.looping && p.tag >= 0) tags.push_back(p.tag);
  return tags;
}

void AudioSystem::RegisterTypes() {
  RegisterType<AudioSource>();
}

}  // namespace wh

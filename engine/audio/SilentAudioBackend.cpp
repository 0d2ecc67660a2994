/*
 * Keeps each source's volume and loop name and records plays, with no device behind them. Calls
 * that change or play something go through Known, which logs a bad number; the two getters check
 * the range quietly and return 0 or an empty string.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/Log.h"

namespace wh {

int SilentAudioBackend::CreateSource() {
  sources_.emplace_back();
  return static_cast<int>(sources_.size()) - 1;
}

bool SilentAudioBackend::Known(int source, const char* operation) const {
  return KnownSource(source, sources_.size(), operation);
}

void SilentAudioBackend::SetVolume(int source, float volume) {
  if (Known(source, "SetVolume")) sources_[source].volume = ClampVolume(volume);
}

float SilentAudioBackend::Volume(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].volume : 0.0f;
}

void SilentAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volumeScale) {
  if (!Known(source, "PlayOneShot")) return;
  // Volume 0.5 with scale 0.4 is recorded as 0.2.
  Record(source, clip, sources_[source].volume * ClampVolume(volumeScale), false);
}

void SilentAudioBackend::PlayLooping(int source, const AudioClip& clip) {
  if (!Known(source, "PlayLooping")) return;
  sources_[source].loop = clip.name;
  Record(source, clip, sources_[source].volume, true);
}

void SilentAudioBackend::Stop(int source) {
  // The loop's name is the one thing to clear, as one-shots leave no state on the source.
  if (Known(source, "Stop")) sources_[source].loop.clear();
}

std::string SilentAudioBackend::LoopingClip(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].loop : std::string();
}

}  // namespace wh

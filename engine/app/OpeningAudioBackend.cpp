/*
 * Keeps its own table of sources, so callers get ids, volumes and loop names at once while a
 * future produces the device. Every call that changes something polls first; the poll that finds
 * the future ready replays the table and the waiting one-shots into the device. Queries read the
 * table alone. Ids are passed to the device unchanged, so sources must be created in the same
 * order on both sides.
 */
#include "engine/app/OpeningAudioBackend.h"

#include <chrono>
#include <utility>

namespace wh {

OpeningAudioBackend::OpeningAudioBackend(std::future<std::unique_ptr<AudioBackend>> opening)
    : opening_(std::move(opening)) {
  // An empty future counts as finished, since waiting on one is undefined.
  settled_ = !opening_.valid();
}

OpeningAudioBackend::~OpeningAudioBackend() {
  // A game that quits while the device is still opening waits for it, so the worker never
  // outlives the audio it opens.
  if (opening_.valid()) opening_.wait();
}

bool OpeningAudioBackend::Poll() {
  if (settled_) return true;
  if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() empties the future, so this flag is what keeps later polls from touching it again.
  settled_ = true;
  device_ = opening_.get();
  if (device_) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      const int id = device_->CreateSource();
      device_->SetVolume(id, sources_[i].volume);
      if (sources_[i].waitingLoop) device_->PlayLooping(id, sources_[i].waitingLoop);
    }
    for (const OneShot& s : waitingOneShots_) device_->PlayOneShot(s.source, *s.clip, s.scale);
  }
  // Done without a device too: what was waiting is dropped, and nothing more is queued once
  // settled.
  for (Source& s : sources_) s.waitingLoop.reset();
  waitingOneShots_.clear();
  return true;
}

bool OpeningAudioBackend::Known(int source, const char* operation) const {
  return KnownSource(source, sources_.size(), operation);
}

int OpeningAudioBackend::CreateSource() {
  // Must come before the new entry is added. Otherwise a device taken over here would get that
  // source from the replay and again below, and the ids would drift apart.
  Poll();
  sources_.emplace_back();
  const int id = static_cast<int>(sources_.size()) - 1;
  if (device_) device_->CreateSource();  // numbered alike: both count from 0 and never reuse
  return id;
}

void OpeningAudioBackend::SetVolume(int source, float volume) {
  Poll();
  if (!Known(source, "SetVolume")) return;
  sources_[source].volume = ClampVolume(volume);
  if (device_) device_->SetVolume(source, volume);
}

float OpeningAudioBackend::Volume(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].volume : 0.0f;
}

void OpeningAudioBackend::PlayOneShot(int source, const AudioClip& clip, float volumeScale) {
  Poll();
  if (!Known(source, "PlayOneShot")) return;
  // Recorded whether or not a device exists, so the record of plays doesn't depend on how fast the
  // device opened.
  Record(source, clip, sources_[source].volume * ClampVolume(volumeScale), false);
  if (device_)
    device_->PlayOneShot(source, clip, volumeScale);
  else if (!settled_)
    waitingOneShots_.push_back({source, std::make_shared<const AudioClip>(clip), volumeScale});
}

void OpeningAudioBackend::PlayLooping(int source, const AudioClip& clip) {
  PlayLooping(source, std::make_shared<const AudioClip>(clip));
}

void OpeningAudioBackend::PlayLooping(int source, std::shared_ptr<const AudioClip> clip) {
  // A null clip becomes an empty one; the other overload wraps it in a non-null pointer, so the
  // two don't call each other endlessly.
  if (!clip) return PlayLooping(source, AudioClip{});
  Poll();
  if (!Known(source, "PlayLooping")) return;
  Record(source, *clip, sources_[source].volume, true);
  sources_[source].loop = clip->name;
  if (device_)
    device_->PlayLooping(source, std::move(clip));
  else if (!settled_)
    sources_[source].waitingLoop = std::move(clip);  // shared, so it cannot change meanwhile
}

void OpeningAudioBackend::Stop(int source) {
  Poll();
  if (!Known(source, "Stop")) return;
  sources_[source].loop.clear();
  sources_[source].waitingLoop.reset();
  // One-shots still queued for this source go too, or they would sound after the stop once the
  // device opened.
  std::erase_if(waitingOneShots_, [source](const OneShot& s) { return s.source == source; });
  if (device_) device_->Stop(source);
}

std::string OpeningAudioBackend::LoopingClip(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].loop : std::string();
}

}  // namespace wh

/*
 * Ties a scene component to a numbered source of the current world's audio backend. Awake obtains
 * the number and hands over the stored volume. Later calls look the backend up afresh and do
 * nothing without one, or while source_ is still -1.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

namespace wh {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Property(
      "volume", [](AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); });
}

AudioBackend* AudioSource::Backend() const {
  World* w = World::Current();
  AudioSystem* s = w ? w->GetSystem<AudioSystem>() : nullptr;
  return s ? &s->backend() : nullptr;
}

void AudioSource::Awake() {
  if (AudioBackend* b = Backend()) {
    source_ = b->CreateSource();
    b->SetVolume(source_, volume_);
  }
  // Must follow CreateSource, since Play returns at once while source_ is negative.
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  if (AudioBackend* b = Backend(); b && source_ >= 0) b->Stop(source_);
}

float AudioSource::volume() const { return volume_; }

void AudioSource::SetVolume(float v) {
  // Stored even without a backend, so a volume set before Awake is applied there.
  volume_ = AudioBackend::ClampVolume(v);
  if (AudioBackend* b = Backend(); b && source_ >= 0) b->SetVolume(source_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (AudioBackend* b = Backend(); b && source_ >= 0) b->PlayOneShot(source_, c, volumeScale);
}

void AudioSource::Play() {
  if (!clip) return;
  AudioBackend* b = Backend();
  if (!b || source_ < 0) return;
  if (loop)
    b->PlayLooping(source_, clip);
  else
    b->PlayOneShot(source_, *clip, 1.0f);
}

void AudioSource::Stop() {
  if (AudioBackend* b = Backend(); b && source_ >= 0) b->Stop(source_);
}

}  // namespace wh

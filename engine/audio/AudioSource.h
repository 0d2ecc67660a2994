// An audio source on a scene object: a volume (0..1) and an optional clip that it loops or plays
// when it wakes. Sources play through the world's AudioSystem (a real device, or a silent
// backend that only records what was played).
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace wh {

class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void Describe(TypeBuilder<AudioSource>& t);

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  void Awake() override;
  void OnDestroy() override;

  float volume() const;
  void SetVolume(float v);
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);
  void Play();  // the clip, looping if `loop`
  void Stop();

 private:
  AudioBackend* Backend() const;
  int source_ = -1;
  float volume_ = 1.0f;  // kept here too, so a silent run still reads back what was set
};

}  // namespace wh

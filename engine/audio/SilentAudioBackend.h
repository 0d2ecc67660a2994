// A backend that sounds nothing: for headless runs, tests, and machines without a sound device.
// It keeps the same sources and volume rules as the real one and records every play.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wh {

class SilentAudioBackend final : public AudioBackend {
 public:
  using AudioBackend::PlayLooping;
  int CreateSource() override;
  void SetVolume(int source, float volume) override;
  float Volume(int source) const override;
  void PlayOneShot(int source, const AudioClip& clip, float volumeScale = 1.0f) override;
  void PlayLooping(int source, const AudioClip& clip) override;
  void Stop(int source) override;
  std::string LoopingClip(int source) const override;

 private:
  struct Source {
    float volume = 1.0f;
    std::string loop;
  };
  bool Known(int source, const char* operation) const;
  std::vector<Source> sources_;
};

}  // namespace wh

// The sound device while it is still being opened on a worker. Opening it can take a tenth of a
// second (a sound server that does not answer, a card that is not there), and the first scene
// need not wait for that: until the device is there, this plays as the silent backend does
// (the same sources, volumes, loops and record of plays), and once it is, the device is given
// the sources with their volumes, the loops that should be sounding and the one-shots asked for
// meanwhile; from then on every call also goes to it. A device that cannot open leaves the game
// silent, as it always did.
#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wh {

class OpeningAudioBackend final : public AudioBackend {
 public:
  explicit OpeningAudioBackend(std::future<std::unique_ptr<AudioBackend>> opening);
  ~OpeningAudioBackend() override;
  OpeningAudioBackend(const OpeningAudioBackend&) = delete;
  OpeningAudioBackend& operator=(const OpeningAudioBackend&) = delete;

  // Takes the device over when it has finished opening, without waiting for it. True once the
  // opening is over, whether a device came of it or not.
  bool Poll();
  // The opened device (null while opening, or when it could not open).
  AudioBackend* device() const { return device_.get(); }

  int CreateSource() override;
  void SetVolume(int source, float volume) override;
  float Volume(int source) const override;
  void PlayOneShot(int source, const AudioClip& clip, float volumeScale = 1.0f) override;
  void PlayLooping(int source, const AudioClip& clip) override;
  void PlayLooping(int source, std::shared_ptr<const AudioClip> clip) override;
  void Stop(int source) override;
  std::string LoopingClip(int source) const override;

 private:
  struct Source {
    float volume = 1.0f;
    std::string loop;
    std::shared_ptr<const AudioClip> waitingLoop;  // to start on the device when it opens
  };
  struct OneShot {
    int source = 0;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;
  };
  bool Known(int source, const char* operation) const;

  std::future<std::unique_ptr<AudioBackend>> opening_;
  bool settled_ = false;
  std::unique_ptr<AudioBackend> device_;
  std::vector<Source> sources_;
  std::vector<OneShot> waitingOneShots_;
};

}  // namespace wh

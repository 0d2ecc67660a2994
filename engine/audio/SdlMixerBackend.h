// The real audio device, on SDL2_mixer.
//
// Each play gets a mixer channel of its own, so one-shots overlap instead of cutting each other
// off; when all channels are busy more are allocated (up to kMaxChannels) before the oldest
// one-shot is given up. Loops (the music) sit on reserved channels that one-shots never take.
// A clip is converted to the device's format once and kept, keyed by its contents, so playing
// the same effect again costs a hash and a channel start.
// Only one backend can hold the device at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace wh {

class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kLoopChannels = 2;
  static constexpr int kMaxChannels = 128;

  // Opens the device (44100 Hz, stereo). Returns nullptr, with a log line saying why, when it
  // cannot; the caller then runs with SilentAudioBackend.
  static std::unique_ptr<SdlMixerBackend> Create(int oneShotChannels = 32);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  int CreateSource() override;
  void SetVolume(int source, float volume) override;
  float Volume(int source) const override;
  void PlayOneShot(int source, const AudioClip& clip, float volumeScale = 1.0f) override;
  void PlayLooping(int source, const AudioClip& clip) override;
  // Where the device takes our format as it is, the mixer plays straight from the clip's
  // samples and keeps the clip instead of a copy.
  void PlayLooping(int source, std::shared_ptr<const AudioClip> clip) override;
  void Stop(int source) override;
  std::string LoopingClip(int source) const override;

  // What the mixer is doing now, for tests and diagnostics.
  int PlayingChannels() const;
  int AllocatedChannels() const { return static_cast<int>(voices_.size()); }
  // Mixer volumes (0..128) of the channels sounding for `source`.
  std::vector<int> MixerVolumes(int source) const;
  std::size_t CachedClips() const { return chunks_.size(); }
  // Bytes of samples the cache holds in copies of its own (converted, or copied from a clip
  // that was not shared with it).
  std::size_t CachedBytes() const;

 private:
  struct Chunk;
  struct Voice {
    int source = -1;
    float scale = 1.0f;
    bool loop = false;
    std::uint64_t started = 0;
  };
  struct Source {
    float volume = 1.0f;
    int loopChannel = -1;
    std::string loop;
  };

  SdlMixerBackend(int channels, int frequency, std::uint16_t format, int deviceChannels);
  bool Known(int source, const char* operation) const;
  // `shared`, when given, is `clip` itself, kept alive by the chunk in place of a copy.
  Mix_Chunk* ChunkFor(const AudioClip& clip, std::shared_ptr<const AudioClip> shared = nullptr);
  void Loop(int source, const AudioClip& clip, std::shared_ptr<const AudioClip> shared);
  int FreeOneShotChannel();
  int FreeLoopChannel();
  void Start(int channel, int source, Mix_Chunk* chunk, float scale, bool loop);

  int frequency_;
  std::uint16_t format_;
  int deviceChannels_;
  std::vector<Voice> voices_;
  std::vector<Source> sources_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Chunk>> chunks_;
  std::uint64_t starts_ = 0;
  bool warnedSteal_ = false;
};

}  // namespace wh

// The audio device as the game sees it: numbered sources, each with a volume, that play clips.
//
// A source is what the game calls an audio source: the sound service owns one for music and one
// for effects. One-shots on a source are fire-and-forget and mix over whatever is already
// sounding on it or elsewhere; a source also has at most one looping clip (the music).
// The effective loudness of a one-shot is the source's volume times its volume scale, and a
// volume change reaches the sounds already playing on that source.
//
// Every backend keeps a record of what it was asked to play, so tests and the automation
// protocol can check the sounds of a run without listening to them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayRecord.h"

namespace wh {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A new source at full volume (1.0); ids start at 0 and are never reused.
  virtual int CreateSource() = 0;
  // Clamped to 0..1 (anything that is not a number counts as 0). Unknown sources are logged.
  virtual void SetVolume(int source, float volume) = 0;
  // 0 for an unknown source.
  virtual float Volume(int source) const = 0;
  // Starts `clip` once. `volumeScale` is clamped to 0..1; a clip at volume 0 is started but
  // silent. An empty clip is recorded and plays nothing.
  virtual void PlayOneShot(int source, const AudioClip& clip, float volumeScale = 1.0f) = 0;
  // Replaces the source's looping clip and starts it from the beginning.
  virtual void PlayLooping(int source, const AudioClip& clip) = 0;
  // The same for a clip the caller shares: a backend that holds the samples for the device may
  // hold this clip in place of a copy of them (the music loop is the largest sound we have).
  // The others loop it as above; a null clip loops nothing.
  virtual void PlayLooping(int source, std::shared_ptr<const AudioClip> clip);
  // Silences everything the source is playing, its loop included.
  virtual void Stop(int source) = 0;
  // Name of the clip the source is looping, or "" when it loops nothing.
  virtual std::string LoopingClip(int source) const = 0;

  // The most recent plays (at most kMaxRecords), oldest first.
  const std::deque<PlayRecord>& Plays() const { return plays_; }
  std::uint64_t PlayCount() const { return nextSequence_; }
  void ClearPlays() { plays_.clear(); }

  static constexpr std::size_t kMaxRecords = 4096;
  static float ClampVolume(float volume) { return volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f; }

 protected:
  // True when `source` is one of the first `count` sources; otherwise logs the misuse once per call.
  static bool KnownSource(int source, std::size_t count, const char* operation);
  void Record(int source, const AudioClip& clip, float volume, bool looping) {
    if (plays_.size() == kMaxRecords) plays_.pop_front();
    plays_.push_back(PlayRecord{nextSequence_++, source, clip.name, clip.tag, volume, looping});
  }

 private:
  std::deque<PlayRecord> plays_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace wh

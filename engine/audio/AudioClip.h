// A sound held in memory: 16-bit PCM at 44100 Hz, mono or interleaved stereo.
// Clips are plain values; the backends convert them for the device when first played.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wh {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<std::int16_t> samples;  // interleaved L,R,L,R… when channels == 2
  int channels = 1;                   // 1 or 2
  // What the owner calls this clip (the game: its effect number), carried into the play record
  // so a run's sounds can be read back by that name; -1 when untagged.
  int tag = -1;

  std::size_t Frames() const;
  double Seconds() const;
  bool Empty() const { return samples.empty(); }
  // Largest absolute sample value (0..32768), for headroom checks.
  int Peak() const;
  // False when channels is not 1 or 2 or the sample count is not a whole number of frames.
  bool Valid() const;
};

}  // namespace wh

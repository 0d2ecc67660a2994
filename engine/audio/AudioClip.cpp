/*
 * Derives a clip's length, peak and validity from its samples on each call.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>

namespace wh {

std::size_t AudioClip::Frames() const {
  return channels > 0 ? samples.size() / channels : 0;
}

double AudioClip::Seconds() const {
  return static_cast<double>(Frames()) / kSampleRate;
}

int AudioClip::Peak() const {
  int peak = 0;
  for (std::int16_t s : samples) {
    // Widened to int first: -32768 has no positive 16-bit counterpart, and here it gives 32768.
    int a = std::abs(static_cast<int>(s));
    if (a > peak) peak = a;
  }
  return peak;
}

bool AudioClip::Valid() const {
  return (channels == 1 || channels == 2) && samples.size() % channels == 0;
}

}  // namespace wh

/*
 * Behaviour the backends share: a range check that logs misuse, and a shared-clip loop that falls
 * back to the by-reference overload.
 */
#include "engine/audio/AudioBackend.h"

#include <string>

#include "engine/core/Log.h"

namespace wh {

bool AudioBackend::KnownSource(int source, std::size_t count, const char* operation) {
  if (source >= 0 && static_cast<std::size_t>(source) < count) return true;
  Log(std::string("audio: ") + operation + " on unknown source " + std::to_string(source) +
      " (make one with CreateSource first); ignored");
  return false;
}

// A null clip is passed on as an empty one.
void AudioBackend::PlayLooping(int source, std::shared_ptr<const AudioClip> clip) {
  if (clip)
    PlayLooping(source, *clip);
  else
    PlayLooping(source, AudioClip{});
}

}  // namespace wh

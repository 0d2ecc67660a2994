// The world's audio: the backend every audio source plays through.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace wh {

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
  AudioBackend& backend() { return *backend_; }

  // The tags of the tagged one-shots played from play number `since` on, oldest first; `next`
  // receives the number to ask from next time. The backend keeps a bounded record, so a reader
  // that falls far behind misses the oldest ones rather than the run growing a list forever.
  std::vector<int> OneShotTagsSince(std::uint64_t since, std::uint64_t* next) const;

  // Registers the audio components for lookups by name (automation, saved scenes).
  static void RegisterTypes();

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace wh

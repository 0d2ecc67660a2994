// One play that an audio backend was asked for, as kept in its record.
#pragma once
#include <cstdint>
#include <string>

namespace wh {

struct PlayRecord {
  std::uint64_t sequence = 0;  // 0, 1, 2 … in the order the plays were asked for
  int source = -1;
  std::string clip;     // the clip's name
  int tag = -1;         // the clip's tag (AudioClip::tag)
  float volume = 0.0f;  // effective volume when it started: source volume × volume scale
  bool looping = false;
};

}  // namespace wh

// Applies the saved sound and music settings to the sound service when its scene starts.
#pragma once
#include "engine/core/GameObject.h"

class SoundSettings : public wh::Behaviour<SoundSettings> {
 public:
  static constexpr const char* kTypeName = "SoundSettings";
  static void Describe(wh::TypeBuilder<SoundSettings>&) {}
  void Start() override;
};

// The fields every frame animation shares (the three leaves screens and the rate-us icon): the
// last one made as `instance`, the image whose sprite is swapped and its frames. `instance` is
// cleared when that component goes, so no one reaches a destroyed screen through it.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/content/SoundBank.h"
#include "game/screens/FrameRun.h"
#include "game/state/SoundManager.h"

template <class Self>
class FrameAnimation : public wh::Behaviour<Self> {
 public:
  static inline Self* instance = nullptr;
  wh::Ref<wh::UiImage> mainImage;
  FrameList icons;

  void Awake() override { instance = static_cast<Self*>(this); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 protected:
  static void DescribeFrames(wh::TypeBuilder<Self>& t) {
    t.Static("instance", &FrameAnimation::instance)
        .Field("mainImage", static_cast<wh::Ref<wh::UiImage> Self::*>(&FrameAnimation::mainImage));
  }
  // Frames [first, end) of `icons`, `delay` s of game time before each.
  wh::Routine Run(int first, int end, float delay) {
    return FrameRun::Show(mainImage, icons, first, end, delay);
  }
  static void PlayLeavesSound() {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(kSoundLeaves);
  }
};

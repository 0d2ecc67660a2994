// The two stored toggles that the pause screen and the settings screen share: the effects
// ("soundvalue") and the music ("musicvalue"), 1 = on. A toggle changes the stored value, the
// sound service's volume and its icon together, so the three never disagree.
#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace wh {
class UiImage;
struct Sprite;
}  // namespace wh

class SoundToggles {
 public:
  enum class Channel { Effects, Music };

  struct Icons {
    wh::Ref<wh::UiImage> sound, music;
    std::shared_ptr<const wh::Sprite> on, off;
  };

  // Sets both volumes and both icons from the stored settings.
  static void Apply(const Icons& icons);
  // The toggle of one channel: the click, then the stored setting, the icon and the volume
  // flipped.
  static void Toggle(Channel channel, const Icons& icons);

  static bool IsOn(Channel channel);
};

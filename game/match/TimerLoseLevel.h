// The lose pop-up's watch-ad countdown.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace wh {
class UiImage;
class Text;
}  // namespace wh

// Ten seconds on the lose pop-up while its watch-ad button is offered, then the button goes.
class TimerLoseLevel : public wh::Behaviour<TimerLoseLevel> {
 public:
  static constexpr const char* kTypeName = "TimerLoseLevel";
  static void Describe(wh::TypeBuilder<TimerLoseLevel>& t);

  wh::Ref<wh::UiImage> uiFill;
  wh::Ref<wh::Text> uiText;
  std::int32_t Duration = 10;
  std::int32_t remainingDuration = 10;
  wh::Ref<wh::GameObject> WatchAdBtn;

  void OnEnable() override;
  wh::Routine UpdateTimer();
  static constexpr wh::StepHandle kUpdateTimer{"UpdateTimer", &TimerLoseLevel::UpdateTimer};
};

/*
 * Enabling the object resets the count and starts a coroutine that shows the time left and its
 * share as a fill, about once a second, then hides the button.
 */
#include "game/match/TimerLoseLevel.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/UiUtil.h"

void TimerLoseLevel::Describe(wh::TypeBuilder<TimerLoseLevel>& t) {
  t.Field("uiFill", &TimerLoseLevel::uiFill)
      .Field("uiText", &TimerLoseLevel::uiText)
      .Field("Duration", &TimerLoseLevel::Duration)
      .Field("remainingDuration", &TimerLoseLevel::remainingDuration)
      .Field("WatchAdBtn", &TimerLoseLevel::WatchAdBtn)
      .Step(TimerLoseLevel::kUpdateTimer);
}

void TimerLoseLevel::OnEnable() {
  Duration = 10;
  remainingDuration = 10;
  StartCoroutine(kUpdateTimer);
  if (WatchAdBtn) WatchAdBtn->SetActive(true);
}

wh::Routine TimerLoseLevel::UpdateTimer() {
  // Zero is shown too, so a start of 10 makes eleven passes, the last of which leaves the count at
  // -1.
  while (remainingDuration >= 0) {
    SetLabel(uiText, TwoDigits(remainingDuration / 60) + ":" + TwoDigits(remainingDuration % 60));
    // With 7 of 10 left the fill is 0.7.
    if (uiFill)
      uiFill->fillAmount =
          Duration == 0 ? 0.0f : static_cast<float>(remainingDuration) / static_cast<float>(Duration);
    --remainingDuration;
    co_await wh::Wait(1.0f);
    co_await wh::NextFrame();
  }
  wh::Log("End");
  if (WatchAdBtn) WatchAdBtn->SetActive(false);
}

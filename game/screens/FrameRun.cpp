#include "game/screens/FrameRun.h"

#include "engine/ui/UiImage.h"

wh::Routine FrameRun::Show(wh::Ref<wh::UiImage> image, FrameList icons, int first, int end, float delay) {
  for (int i = first; i < end; ++i) {
    co_await wh::Wait(delay);
    if (!image) co_return;
    image->sprite = icons[static_cast<size_t>(i)];
  }
}

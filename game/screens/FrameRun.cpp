#include "game/screens/FrameRun.h"

#include "engine/ui/UiImage.h"
#include "game/content/GameSprites.h"

FrameList FrameRun::FromImages(std::vector<wh::Image> images, const std::string& name) {
  FrameList out;
  out.reserve(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) out.push_back(kit::ToSprite(std::move(images[i]), name + std::to_string(i)));
  return out;
}

wh::Routine FrameRun::Show(wh::Ref<wh::UiImage> image, FrameList icons, int first, int end, float delay) {
  for (int i = first; i < end; ++i) {
    co_await wh::Wait(delay);
    if (!image) co_return;
    image->sprite = icons[static_cast<size_t>(i)];
  }
}

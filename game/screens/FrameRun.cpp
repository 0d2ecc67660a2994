/*
 * Makes lists of sprites and plays a stretch of one in an image. The sprites either get their
 * pixels at once or start empty and share one painter, which fills them when a sprite's refill is
 * called.
 */
#include "game/screens/FrameRun.h"

#include "engine/ui/UiImage.h"
#include "game/content/GameSprites.h"

FrameList FrameRun::FromImages(std::vector<wh::Image> images, const std::string& name) {
  FrameList out;
  out.reserve(images.size());
  for (std::size_t i = 0; i < images.size(); ++i)
    out.push_back(kit::ToSprite(std::move(images[i]), name + std::to_string(i)));
  return out;
}

FrameList FrameRun::PaintedWhenDrawn(int count, int w, int h, const std::string& name,
                                     std::function<std::vector<wh::Image>()> paint) {
  struct Painter {
    std::function<std::vector<wh::Image>()> paint;
    // Weak, because each sprite's refill already holds the painter: strong pointers back would
    // form a cycle that is never freed.
    std::vector<std::weak_ptr<const wh::Sprite>> frames;
    void Fill() const {
      std::vector<wh::Image> images = paint();
      for (std::size_t i = 0; i < frames.size() && i < images.size(); ++i) {
        const auto s = frames[i].lock();
        // Sprites that are gone, already hold pixels or have a texture are passed over.
        if (!s || !s->rgba.empty() || s->gpuTexture != 0) continue;
        if (images[i].width == s->width && images[i].height == s->height) s->rgba = std::move(images[i].rgba);
      }
    }
  };
  auto painter = std::make_shared<Painter>(Painter{std::move(paint), {}});
  FrameList out;
  for (int i = 0; i < count; ++i) {
    auto s = std::make_shared<wh::Sprite>();
    s->name = name + std::to_string(i);
    s->width = w;
    s->height = h;
    s->refill = [painter](const wh::Sprite&) { painter->Fill(); };
    painter->frames.push_back(s);
    out.push_back(std::move(s));
  }
  return out;
}

// The list is taken by value because the routine outlives the call. The range must lie within it,
// as indices are not checked.
wh::Routine FrameRun::Show(wh::Ref<wh::UiImage> image, FrameList icons, int first, int end, float delay) {
  for (int i = first; i < end; ++i) {
    co_await wh::Wait(delay);
    if (!image) co_return;
    image->sprite = icons[static_cast<size_t>(i)];
  }
}

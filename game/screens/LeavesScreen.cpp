#include "game/screens/LeavesScreen.h"

#include <functional>
#include <future>
#include <system_error>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/content/GameSprites.h"
#include "game/content/MediaCache.h"
#include "game/content/SpriteFactory.h"

namespace {
// A little over the reference size, so a window wider or taller than it shows no edge.
constexpr glm::vec2 kCoverSize{1400.0f, 2400.0f};

FrameList Paint() {
  return FrameRun::FromImages(SpriteFactory::LeavesFrames(LeavesScreen::kFrames), "leaves");
}

// Painting the frames takes a while and they never change: every scene shares one set. When no
// thread can be started, the first caller of Sprites() paints them.
std::shared_future<FrameList>& Painting() {
  static std::shared_future<FrameList> frames;
  return frames;
}

}  // namespace

void LeavesScreen::StartPainting(const MediaCache* cache) {
  std::shared_future<FrameList>& painting = Painting();
  if (painting.valid()) return;
  std::function<FrameList()> task = Paint;
  if (cache) {
    // The frames wait in the file until a scene change first shows them; they always fill the
    // screen, so they are never drawn smaller than their pixels and need no mipmaps.
    task = [cache = *cache] {
      return cache.PicturesOnDemand("leaves.cache", "frames " + std::to_string(kFrames), Paint, false);
    };
  }
  try {
    painting = std::async(std::launch::async, task).share();
  } catch (const std::system_error&) {
    painting = std::async(std::launch::deferred, task).share();
  }
}

const FrameList& LeavesScreen::Sprites() {
  static const FrameList& frames = (StartPainting(), Painting().get());
  return frames;
}

wh::GameObject* LeavesScreen::FullScreenImage(wh::World& w, wh::GameObject* parent, const std::string& name) {
  wh::GameObject* o = w.CreateObject(name, parent);
  auto* rt = o->AddComponent<wh::RectTransform>();
  rt->sizeDelta = kCoverSize;
  auto* img = o->AddComponent<wh::UiImage>();
  img->sprite = Sprites().front();
  img->type = wh::ImageType::Simple;
  img->preserveAspect = false;
  return o;
}

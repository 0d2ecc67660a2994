#include "game/screens/LeavesScreen.h"

#include <future>
#include <system_error>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/content/GameSprites.h"
#include "game/content/SpriteFactory.h"

namespace {
// A little over the reference size, so a window wider or taller than it shows no edge.
constexpr glm::vec2 kCoverSize{1400.0f, 2400.0f};

FrameList Paint() {
  FrameList out;
  int i = 0;
  for (const wh::Image& img : SpriteFactory::LeavesFrames(LeavesScreen::kFrames))
    out.push_back(kit::ToSprite(img, "leaves" + std::to_string(i++)));
  return out;
}

// Painting the frames takes a while and they never change: every scene shares one set. When no
// thread can be started, the first caller of Sprites() paints them.
const std::shared_future<FrameList>& Painting() {
  static const std::shared_future<FrameList> frames = [] {
    try {
      return std::async(std::launch::async, Paint).share();
    } catch (const std::system_error&) {
      return std::async(std::launch::deferred, Paint).share();
    }
  }();
  return frames;
}

}  // namespace

void LeavesScreen::StartPainting() {
  Painting();
}

const FrameList& LeavesScreen::Sprites() {
  static const FrameList& frames = Painting().get();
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

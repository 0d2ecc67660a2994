#include "game/screens/LeavesScreen.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/content/GameSprites.h"
#include "game/content/SpriteFactory.h"

namespace {
// A little over the reference size, so a window wider or taller than it shows no edge.
constexpr glm::vec2 kCoverSize{1400.0f, 2400.0f};
}  // namespace

const FrameList& LeavesScreen::Sprites() {
  // Painting the frames takes a while and they never change: every scene shares one set.
  static const FrameList frames = FrameRun::FromImages(SpriteFactory::LeavesFrames(kFrames), "leaves");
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

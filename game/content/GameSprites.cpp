/*
 * Paints the UI pictures through SpriteFactory and wraps each as a named, immutable Sprite.
 * Stretchable pictures go through Sliced, which carries their borders along, while plain ones go
 * straight to ToSprite with a zero border. The 3D slot texture stands apart: it is an Image made
 * on first use, not a member of the set.
 */
#include "game/content/GameSprites.h"

#include "game/content/Palette.h"
#include "game/content/SpriteFactory.h"

namespace kit {

std::shared_ptr<const wh::Sprite> ToSprite(wh::Image image, const std::string& name, glm::vec4 border) {
  auto s = std::make_shared<wh::Sprite>();
  s->name = name;
  s->width = image.width;
  s->height = image.height;
  s->rgba = std::move(image.rgba);
  s->border = border;
  return s;
}

namespace {
// The vector's order is left, bottom, right, top. Swapping entries would still compile, but would
// cut pictures with uneven borders at the wrong edges.
std::shared_ptr<const wh::Sprite> Sliced(const SlicedImage& img, const std::string& name) {
  return ToSprite(img.image, name,
                  glm::vec4(img.border.left, img.border.bottom, img.border.right, img.border.top));
}
}  // namespace

std::shared_ptr<const Sprites> MakeGameSprites() {
  auto made = std::make_shared<Sprites>();
  Sprites& s = *made;
  {
    s.panel = Sliced(SpriteFactory::RoundedPanel(160, 160, 40, kPanel, kPanelBorder, 8), "panel");
    s.bar = Sliced(SpriteFactory::RoundedPanel(120, 120, 36, kBar, {0.25f, 0.14f, 0.42f, 1.0f}, 5), "bar");
    s.chip = Sliced(
        SpriteFactory::RoundedPanel(96, 72, 34, {0.22f, 0.12f, 0.38f, 0.85f}, {1, 1, 1, 0.25f}, 3), "chip");
    s.buttonGreen = Sliced(SpriteFactory::Button(200, 110, kGreen), "button-green");
    s.buttonOrange = Sliced(SpriteFactory::Button(200, 110, kOrange), "button-orange");
    s.buttonBlue = Sliced(SpriteFactory::Button(200, 110, kBlue), "button-blue");
    s.buttonPurple = Sliced(SpriteFactory::Button(200, 110, kPanelBorder), "button-purple");
    s.star = ToSprite(SpriteFactory::Star(96), "star");
    s.circle = ToSprite(SpriteFactory::Circle(128, kWhite), "circle");
    s.ring = ToSprite(SpriteFactory::Ring(192, 22, kWhite), "ring");
    const glm::vec4 wheelColours[] = {kOrange, kBlue, kGreen, kRed};
    s.wheelIcon = ToSprite(SpriteFactory::Wheel(192, 8, wheelColours), "wheel-icon");
    s.track = Sliced(SpriteFactory::ProgressTrack(120, 40), "track");
    s.fill = Sliced(SpriteFactory::ProgressFill(120, 40, kOrange), "fill");
    wh::Image white = wh::Image::Blank(4, 4);
    // All four channels become 255, which makes the picture opaque white.
    for (auto& b : white.rgba) b = 255;
    s.white = ToSprite(white, "white");
    auto icon = [](IconKind k, const char* n) { return ToSprite(SpriteFactory::Icon(k, 128), n); };
    s.coin = icon(IconKind::Coin, "coin");
    s.pencil = icon(IconKind::Pencil, "pencil");
    s.eraser = icon(IconKind::Eraser, "eraser");
    s.clock = icon(IconKind::Clock, "clock");
    s.shuffle = icon(IconKind::Shuffle, "shuffle");
    s.pause = icon(IconKind::Pause, "pause");
    s.help = icon(IconKind::Help, "help");
  }
  return made;
}

// The first call paints the tile and later calls return the same image, which lives until the
// program ends. Initialisation of a local static is thread-safe in C++, so concurrent first calls
// paint it once.
std::shared_ptr<const wh::Image> SlotTexture() {
  static std::shared_ptr<const wh::Image> img = [] {
    SlicedImage tile = SpriteFactory::SlotTile(128, {1.0f, 1.0f, 1.0f, 1.0f});
    // Only the pixels are kept; the tile's slicing border is dropped.
    return std::make_shared<const wh::Image>(std::move(tile.image));
  }();
  return img;
}

}  // namespace kit

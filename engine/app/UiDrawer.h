// Draws the UI draw list through the renderer: sprites (uploaded once, kept on the sprite),
// 9-slices, fills, raw images and texts. Texts are rasterised at the window's pixel size, so
// they stay sharp at any window size, and kept while they are shown.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRaster.h"
#include "engine/ui/UiDrawItem.h"

namespace wh {

class UiDrawer {
 public:
  explicit UiDrawer(Renderer& renderer);
  ~UiDrawer();

  // Draws every canvas of the world over the 3D view. `pixelsPerUnit`: window pixels per canvas
  // unit (the viewport height over 1920).
  void Draw(const World& world, float pixelsPerUnit);
  int cachedTexts() const { return static_cast<int>(texts_.size()); }

 private:
  TextureHandle SpriteTexture(const Sprite& sprite);
  void DrawSliced(const UiDrawItem& item, TextureHandle tex);
  void DrawText(const UiDrawItem& item, float pixelsPerUnit);

  struct CachedText {
    TextureHandle texture;
    int width = 0, height = 0;
    std::int64_t lastFrame = 0;
  };
  Renderer& renderer_;
  std::unique_ptr<TextRaster> raster_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<const Sprite*, std::weak_ptr<const Sprite>> uploaded_;
  std::int64_t frame_ = 0;
};

}  // namespace wh

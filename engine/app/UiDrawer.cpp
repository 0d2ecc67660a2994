/*
 * Draw turns the world's UI into a list of items and sends them to the renderer in list order. A
 * sprite's texture handle is stored on the sprite itself, while a text is rasterised into a
 * picture and cached under a key made from style values and its wording. The frame counter stamps
 * each text as it is drawn, and a periodic sweep compares the stamps with the counter to drop
 * texts no longer shown.
 */
#include "engine/app/UiDrawer.h"

#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace wh {

UiDrawer::UiDrawer(Renderer& renderer) : renderer_(renderer), raster_(std::make_unique<TextRaster>()) {}

// Only the text textures are destroyed here, not those stored on sprites. The renderer must still
// be alive, which is why WindowHost resets this object before its renderer.
UiDrawer::~UiDrawer() {
  for (auto& [k, t] : texts_) renderer_.Destroy(t.texture);
}

TextureHandle UiDrawer::SpriteTexture(const Sprite& sprite) {
  if (sprite.gpuTexture == 0 && sprite.rgba.empty() && sprite.refill) sprite.refill(sprite);
  // The buffer must hold four bytes per pixel: a 64 by 32 sprite needs 8192. With fewer, the
  // returned handle stays 0 and the next draw tries again.
  if (sprite.gpuTexture == 0 && sprite.width > 0 && sprite.height > 0 &&
      sprite.rgba.size() >= static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4) {
    TextureOptions opt;
    opt.mipmaps = sprite.mipmaps;
    sprite.gpuTexture = renderer_.CreateTexture(sprite.width, sprite.height, sprite.rgba.data(), opt).id;
    // The texture is the copy that is drawn from now on; keeping the pixels too would hold every
    // shown picture twice (the leaves frames alone are megabytes).
    if (sprite.gpuTexture != 0) std::vector<std::uint8_t>().swap(sprite.rgba);
  }
  return TextureHandle{sprite.gpuTexture};
}

// Cuts the rectangle into a 3 by 3 grid and draws each cell that has an area. The item's sprite
// must be set; Draw checks this before calling.
void UiDrawer::DrawSliced(const UiDrawItem& item, TextureHandle tex) {
  const Sprite& s = *item.sprite;
  const float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  // Border in sprite pixels (for the uv) and in canvas units (for the rect).
  const glm::vec4 px = s.border;
  // Borders of 30 and 30 on a rectangle 40 wide give kx = 40 / 60, so both shrink to 20 and the
  // middle column, left without width, is skipped.
  glm::vec4 cu = item.border;
  const Rect& r = item.rect;
  // Corners never overlap: shrink them evenly on a rectangle smaller than its borders.
  const float kx = cu.x + cu.z > r.w && cu.x + cu.z > 0 ? r.w / (cu.x + cu.z) : 1.0f;
  const float ky = cu.y + cu.w > r.h && cu.y + cu.w > 0 ? r.h / (cu.y + cu.w) : 1.0f;
  cu.x *= kx;
  cu.z *= kx;
  cu.y *= ky;
  cu.w *= ky;
  const float xs[4] = {r.x, r.x + cu.x, r.x + r.w - cu.z, r.x + r.w};
  const float ys[4] = {r.y, r.y + cu.y, r.y + r.h - cu.w, r.y + r.h};
  // The uv cuts use the unshrunk border, so a shrunk corner shows its whole picture at a smaller
  // scale. A sprite 100 wide with borders of 25 is cut at 0, 0.25, 0.75 and 1.
  const float us[4] = {0.0f, px.x / sw, 1.0f - px.z / sw, 1.0f};
  const float vs[4] = {0.0f, px.y / sh, 1.0f - px.w / sh, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.w <= 0.0f || cell.h <= 0.0f) continue;
      const Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      renderer_.DrawQuad(cell, tex, uv, item.colour, item.clip);
    }
}

namespace {
HAlign HOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return HAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return HAlign::Right;
    default:
      return HAlign::Center;
  }
}
VAlign VOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return VAlign::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return VAlign::Bottom;
    default:
      return VAlign::Middle;
  }
}
}  // namespace

void UiDrawer::DrawText(const UiDrawItem& item, float ppu) {
  const UiTextStyle& st = item.textStyle;
  TextStyle style;
  // Canvas units become window pixels here: with a viewport 960 high ppu is 0.5, so a font size of
  // 48 gives 24 pixels, and an outline is then 24 * 0.07 = 1.68 pixels wide.
  style.fontSize = std::max(4, static_cast<int>(std::lround(st.fontSize * ppu)));
  style.colour = item.colour;
  style.hAlign = HOf(st.alignment);
  style.vAlign = VOf(st.alignment);
  style.boxWidth = std::max(1, static_cast<int>(std::lround(item.rect.w * ppu)));
  style.boxHeight = std::max(1, static_cast<int>(std::lround(item.rect.h * ppu)));
  style.wrap = st.wrap;
  style.maxWidth = style.boxWidth;
  style.outlineWidth = st.outline ? std::max(1.0f, style.fontSize * 0.07f) : 0.0f;
  style.outlineColour = st.outlineColour;
  style.shadow = st.shadow;
  style.lineSpacing = st.lineSpacing;
  style.minFontSize = st.minFontSize > 0.0f ? std::max(1, static_cast<int>(std::lround(st.minFontSize * ppu))) : 0;
  char key[256];
  std::snprintf(key, sizeof key, "%d|%d|%d|%d|%d|%d|%.3f,%.3f,%.3f,%.3f|%.2f|%d|%d|", style.fontSize,
                static_cast<int>(style.hAlign), static_cast<int>(style.vAlign), style.boxWidth, style.boxHeight,
                style.wrap ? 1 : 0, style.colour.r, style.colour.g, style.colour.b, style.colour.a, style.outlineWidth,
                style.shadow ? 1 : 0, style.minFontSize);
  // The text goes last, after a fixed number of fields, so a bar inside it cannot be mistaken for
  // a separator.
  std::string k = key + item.text;
  auto it = texts_.find(k);
  if (it == texts_.end()) {
    Image img = raster_->RasterText(style, item.text);
    CachedText ct;
    // An empty picture is cached as well, without a texture, so that its text is not rasterised
    // again on each frame.
    if (!img.Empty()) ct.texture = renderer_.CreateTexture(img);
    ct.width = img.width;
    ct.height = img.height;
    it = texts_.emplace(std::move(k), ct).first;
  }
  // Stamped before the early return, so texts with an empty picture also stay cached while they
  // are in the list.
  it->second.lastFrame = frame_;
  if (!it->second.texture) return;
  // The image is the box (or the tight text when it overflows); centre it on the box.
  const float w = static_cast<float>(it->second.width) / ppu, h = static_cast<float>(it->second.height) / ppu;
  const Rect r{item.rect.x + (item.rect.w - w) * 0.5f, item.rect.y + (item.rect.h - h) * 0.5f, w, h};
  // The text colour was handed to the rasteriser through the style, so the quad is white to avoid
  // tinting it twice.
  renderer_.DrawQuad(r, it->second.texture, kFullUv, {1.0f, 1.0f, 1.0f, 1.0f}, item.clip);
}

void UiDrawer::Draw(const World& world, float ppu) {
  ++frame_;
  const std::vector<UiDrawItem> items = BuildDrawList(world);
  renderer_.BeginUI(1080.0f, 1920.0f);
  float turn = 0.0f;
  for (const UiDrawItem& item : items) {
    // The turn stays set in the renderer until it is changed, so the first upright item after a
    // turned one must reset it. For rotations 0, 30, 0, 0 the call is made for the second and
    // third items only.
    if (item.rotation != 0.0f || turn != 0.0f) {
      renderer_.SetUiTurn(item.pivot, item.rotation);
      turn = item.rotation;
    }
    TextureHandle tex{};
    if (item.sprite)
      tex = SpriteTexture(*item.sprite);
    else if (item.texture)
      tex = TextureHandle{item.texture};
    switch (item.kind) {
      case UiDrawKind::Quad:
        renderer_.DrawQuad(item.rect, tex, item.uv, item.colour, item.clip);
        break;
      case UiDrawKind::Sliced:
        if (item.sprite)
          DrawSliced(item, tex);
        else
          renderer_.DrawQuad(item.rect, tex, item.uv, item.colour, item.clip);
        break;
      case UiDrawKind::Fill:
        if (item.fillMethod == FillMethod::Radial360)
          renderer_.DrawRadialFill(item.rect, tex, item.uv, item.colour, item.fillAmount, item.fillOrigin,
                                   item.fillClockwise, item.clip);
        else if (item.fillMethod == FillMethod::Horizontal)
          renderer_.DrawHorizontalFill(item.rect, tex, item.uv, item.colour, item.fillAmount,
                                       item.fillOrigin == FillOrigin::Right, item.clip);
        else
          renderer_.DrawVerticalFill(item.rect, tex, item.uv, item.colour, item.fillAmount,
                                     item.fillOrigin == FillOrigin::Top, item.clip);
        break;
      case UiDrawKind::Text:
        DrawText(item, ppu);
        break;
    }
  }
  renderer_.EndUI();
  // Texts not shown for a few seconds give their textures back.
  if (frame_ % 120 == 0) {
    // The sweep runs every 120 frames and frees texts unseen for more than 240. One last drawn in
    // frame 1 is 239 frames old at frame 240 and stays; at frame 360 it is 359 old and goes.
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.lastFrame > 240) {
        renderer_.Destroy(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace wh

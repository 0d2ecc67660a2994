/*
 * Draws a sprite or a plain colour as a single item whose kind follows from the image type. A
 * Sliced image without a sprite or without borders ends up as an ordinary quad. Quads and fills
 * pass through AspectRect, while a 9-slice covers the whole rectangle.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace wh {

void UiImage::Describe(TypeBuilder<UiImage>& t) {
  t.Field("color", &UiImage::color)
      .Field("type", &UiImage::type)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillClockwise", &UiImage::fillClockwise)
      .Property(
          "fillAmount", [](const UiImage& i) { return static_cast<float>(i.fillAmount); },
          [](UiImage& i, float v) { i.fillAmount = v; })
      .Field("raycastTarget", &UiImage::raycastTarget)
      .Field("preserveAspect", &UiImage::preserveAspect)
      .Method("SpriteName", &UiImage::SpriteName)
      .Method("SetNativeSize", &UiImage::SetNativeSize);
}

std::string UiImage::SpriteName() {
  return sprite ? sprite->name : std::string();
}

void UiImage::SetNativeSize() {
  if (!sprite) return;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  // An object without a RectTransform stretches over its parent; the one added here has both
  // anchors at the parent's centre, so the object takes a size of its own.
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rt->SetSize(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
}

// Shrinks the side that has room to spare and centres the result: a 200 x 100 sprite in a 100 x
// 100 rectangle has aspect 2, so the height becomes 50 with 25 free above and below. An empty
// sprite or rectangle returns early, which keeps the divisions away from zero.
Rect UiImage::AspectRect(const Rect& r) const {
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.w <= 0.0f || r.h <= 0.0f)
    return r;
  const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void UiImage::AppendDrawItems(const UiDrawContext& ctx, std::vector<UiDrawItem>& out) const {
  const glm::vec4 colour = color * ctx.tint;
  const Rect& local = ctx.placement.local;
  if (colour.a <= 0.0f || local.w <= 0.0f || local.h <= 0.0f || ctx.placement.scale == 0.0f) return;

  UiDrawItem item;
  if (type == ImageType::Sliced && sprite && sprite->HasBorder()) {
    item = ctx.Item(UiDrawKind::Sliced);
    // Borders are in sprite pixels, so a border of 12 at scale 0.5 covers 6 canvas units.
    item.border = sprite->border * ctx.placement.scale;
  } else if (type == ImageType::Filled) {
    if (fillAmount <= 0.0f) return;
    item = ctx.Item(UiDrawKind::Fill, AspectRect(local));
    item.fillMethod = fillMethod;
    item.fillAmount = fillAmount;
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
  } else {
    item = ctx.Item(UiDrawKind::Quad, AspectRect(local));
  }
  item.sprite = sprite;
  item.colour = colour;
  out.push_back(std::move(item));
}

}  // namespace wh

/*
 * Draws one textured quad over the object's rectangle, tinted by its colour times the inherited
 * tint.
 */
#include "engine/ui/RawImage.h"

namespace wh {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
  // The id is exposed as 64 bits but stored as 32, so the setter drops the upper half.
  t.Property(
       "textureId", [](const RawImage& r) { return static_cast<std::uint64_t>(r.textureId); },
       [](RawImage& r, std::uint64_t id) { r.textureId = static_cast<std::uint32_t>(id); })
      .Property(
          "uvRect",
          [](const RawImage& r) { return glm::vec4(r.uvRect.x, r.uvRect.y, r.uvRect.w, r.uvRect.h); },
          [](RawImage& r, const glm::vec4& v) {
            // The vector's z and w carry width and height, not a second corner.
            r.uvRect = {v.x, v.y, v.z, v.w};
          })
      .Field("color", &RawImage::color)
      .Field("raycastTarget", &RawImage::raycastTarget);
}

void RawImage::AppendDrawItems(const UiDrawContext& ctx, std::vector<UiDrawItem>& out) const {
  const glm::vec4 colour = color * ctx.tint;
  const Rect& local = ctx.placement.local;
  // Nothing is queued for a quad that could not be seen: fully transparent, empty or scaled to
  // zero.
  if (colour.a <= 0.0f || local.w <= 0.0f || local.h <= 0.0f || ctx.placement.scale == 0.0f) return;
  UiDrawItem item = ctx.Item(UiDrawKind::Quad);
  item.texture = textureId;
  item.uv = uvRect;
  item.colour = colour;
  out.push_back(std::move(item));
}

}  // namespace wh

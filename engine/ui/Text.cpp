/*
 * Turns a label into one draw item: the string, the tinted colour and a style whose font sizes are
 * multiplied by the placement's scale. Breaking lines and shrinking to fit are left to whoever
 * draws the item.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace wh {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadow", &Text::shadow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("raycastTarget", &Text::raycastTarget);
}

void Text::AppendDrawItems(const UiDrawContext& ctx, std::vector<UiDrawItem>& out) const {
  const glm::vec4 colour = color * ctx.tint;
  if (text.empty() || colour.a <= 0.0f || fontSize <= 0 || ctx.placement.scale <= 0.0f) return;
  UiDrawItem item = ctx.Item(UiDrawKind::Text);
  item.text = text;
  item.colour = colour;
  item.textStyle.fontSize = static_cast<float>(fontSize) * ctx.placement.scale;
  item.textStyle.alignment = alignment;
  item.textStyle.bold = bold;
  item.textStyle.wrap = wrap;
  item.textStyle.outline = outline;
  // Only the tint's alpha reaches the outline, so it fades with the label but keeps its own hue.
  item.textStyle.outlineColour = outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, ctx.tint.a);
  item.textStyle.shadow = shadow;
  item.textStyle.lineSpacing = lineSpacing;
  // Without best fit the style's minFontSize stays 0, which means no shrinking; the lower limit of
  // 1 keeps a setting of 0 from meaning the same.
  if (bestFit) item.textStyle.minFontSize = static_cast<float>(std::max(1, minFontSize)) * ctx.placement.scale;
  out.push_back(std::move(item));
}

}  // namespace wh

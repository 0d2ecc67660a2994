// One thing to draw on the UI layer, as BuildDrawList hands it to the renderer: a plain quad, a
// 9-slice, a partial fill or a text, each with the rectangle it covers in canvas units and the
// clip rectangle of the scroll views around it. Colours are straight RGBA with the alpha of the
// canvas groups and the tint of the buttons above already multiplied in.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EnumBounds.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace wh {

enum class UiDrawKind { Quad, Sliced, Fill, Text };

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumBounds<ImageType> {
  static constexpr ImageType first = ImageType::Simple, last = ImageType::Filled;
};
template <>
struct EnumBounds<FillMethod> {
  static constexpr FillMethod first = FillMethod::Horizontal, last = FillMethod::Radial360;
};

// Where a text's block sits in its rectangle (and how its lines align).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
template <>
struct EnumBounds<TextAnchor> {
  static constexpr TextAnchor first = TextAnchor::UpperLeft, last = TextAnchor::LowerRight;
};

struct UiTextStyle {
  float fontSize = 36.0f;  // canvas units per em, world scale included
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;  // break lines at spaces to stay within the rectangle's width
  bool outline = false;
  glm::vec4 outlineColour{0.1f, 0.08f, 0.2f, 0.9f};
  bool shadow = false;
  float lineSpacing = 1.0f;
  float minFontSize = 0.0f;  // > 0: the font shrinks, not below this, until the text fits
};

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Quad;
  std::uint64_t objectId = 0;  // the scene object that drew it
  int canvasSortOrder = 0;

  Rect rect;                 // canvas units, before the turn
  glm::vec2 pivot{0.0f};     // canvas point the turn is about
  float rotation = 0.0f;     // degrees, counter-clockwise; 0 for almost everything
  std::optional<Rect> clip;  // canvas units; none = not clipped

  // Quad, Sliced and Fill: the picture (a sprite, or a texture id for raw images; neither =
  // plain colour), its UVs (0,0 = the picture's bottom left) and the colour it is multiplied by.
  std::shared_ptr<const Sprite> sprite;
  std::uint32_t texture = 0;
  Rect uv = kFullUv;
  glm::vec4 colour{1.0f};

  // Sliced: the sprite's unscaled borders in canvas units (left, bottom, right, top).
  glm::vec4 border{0.0f};

  // Fill.
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;

  // Text: UTF-8 with the <b> and <color=#RRGGBB> subset, drawn in `colour`.
  std::string text;
  UiTextStyle textStyle;
};

}  // namespace wh

#include "game/content/AppIconPainter.h"

#include <algorithm>

#include "engine/render/SdfCanvas.h"

using namespace wh;

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kSkyTop{0.36f, 0.78f, 0.93f, 1.0f};
constexpr vec4 kSkyBottom{0.16f, 0.42f, 0.80f, 1.0f};
constexpr vec4 kTray{0.55f, 0.33f, 0.18f, 1.0f};
constexpr vec4 kShadow{0.0f, 0.0f, 0.0f, 0.28f};
constexpr vec4 kGlyph{1.0f, 1.0f, 1.0f, 1.0f};

struct Block {
  vec2 centre;  // in units of the icon's size
  float half;
  vec4 colour;
};

// The heap: two blocks on the tray and one on top of them; the letters of a word differ clearly
// in colour in the game, and so they do here.
constexpr Block kBlocks[] = {
    {{0.33f, 0.66f}, 0.145f, {0.93f, 0.30f, 0.27f, 1.0f}},
    {{0.67f, 0.66f}, 0.145f, {0.98f, 0.76f, 0.19f, 1.0f}},
    {{0.50f, 0.38f}, 0.155f, {0.30f, 0.76f, 0.36f, 1.0f}},
};

void PaintBlock(SdfCanvas& cv, float s, const Block& b) {
  const vec2 c = b.centre * s;
  const float h = b.half * s, r = h * 0.32f;
  auto body = [=](vec2 p) { return sdf::RoundBox(p, c, vec2(h), r); };
  cv.Shadow(body, kShadow, vec2(0.0f, s * 0.02f), s * 0.02f);
  cv.Fill(body,
          paint::Vertical(paint::Tint(b.colour, 0.25f), paint::Shade(b.colour, 0.8f), c.y - h, c.y + h));
  // A lighter top face gives the block its toy-like bevel.
  cv.Fill(
      [=](vec2 p) {
        return sdf::RoundBox(p, c - vec2(0.0f, h * 0.55f), vec2(h * 0.8f, h * 0.22f), h * 0.2f);
      },
      paint::WithAlpha(vec4(1.0f), 0.22f));
}

void PaintW(SdfCanvas& cv, float s, const Block& b) {
  const vec2 c = b.centre * s;
  const float h = b.half * s, w = std::max(h * 0.11f, 0.6f);
  const vec2 pts[] = {c + vec2(-0.62f, -0.45f) * h, c + vec2(-0.31f, 0.5f) * h, c + vec2(0.0f, -0.1f) * h,
                      c + vec2(0.31f, 0.5f) * h, c + vec2(0.62f, -0.45f) * h};
  auto glyph = [&](vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 4; ++i) d = std::min(d, sdf::Segment(p, pts[i], pts[i + 1], w));
    return d;
  };
  cv.Fill(glyph, kGlyph);
}

}  // namespace

Image AppIconPainter::Paint(int size) {
  size = std::max(size, 8);
  const float s = static_cast<float>(size);
  SdfCanvas cv(size, size);
  // The tile leaves a small margin, as desktop icon themes expect.
  const vec2 mid(0.5f * s);
  auto tile = [=](vec2 p) { return sdf::RoundBox(p, mid, vec2(s * 0.46f), s * 0.12f); };
  cv.Fill(tile, paint::Vertical(kSkyTop, kSkyBottom, s * 0.04f, s * 0.96f));
  auto tray = [=](vec2 p) {
    return sdf::Intersect(sdf::RoundBox(p, vec2(0.5f * s, 0.86f * s), vec2(s * 0.40f, s * 0.075f), s * 0.05f),
                          tile(p));
  };
  cv.Fill(tray, paint::Vertical(paint::Tint(kTray, 0.2f), paint::Shade(kTray, 0.75f), s * 0.79f, s * 0.93f));
  for (const Block& b : kBlocks) PaintBlock(cv, s, b);
  PaintW(cv, s, kBlocks[2]);
  return cv.ToImage();
}

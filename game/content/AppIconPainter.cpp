/*
 * Draws one icon in two forms from shared constants: pixels on an SdfCanvas, and the text of an
 * SVG document. Positions are fractions of the icon's side and the letter's corners are fractions
 * of a block's half size, so each output only multiplies by its own scale, and a change to the
 * constants reaches both. The tile, tray, bevel and shadow offsets are written out once in the
 * painting code and again in Svg, so those numbers must be changed in both places. Later shapes
 * cover earlier ones: tile, tray, blocks, then the letter.
 */
#include "game/content/AppIconPainter.h"

#include <algorithm>
#include <cstdio>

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

// Coordinates run right and down from the icon's upper left corner, so a smaller centre.y is
// higher up. `half` is half the side, and the corner radius, bevel and letter all scale from it.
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
        // The strip reaches from 0.77 h to 0.33 h above the centre (0.55 plus and minus 0.22), so
        // it stays inside the body's upper half.
        return sdf::RoundBox(p, c - vec2(0.0f, h * 0.55f), vec2(h * 0.8f, h * 0.22f), h * 0.2f);
      },
      paint::WithAlpha(vec4(1.0f), 0.22f));
}

// The W's stroke, corner by corner, in units of the block's half size from its centre.
constexpr vec2 kW[] = {{-0.62f, -0.45f}, {-0.31f, 0.5f}, {0.0f, -0.1f}, {0.31f, 0.5f}, {0.62f, -0.45f}};
constexpr float kWStroke = 0.11f;  // half width, in the same units

void PaintW(SdfCanvas& cv, float s, const Block& b) {
  const vec2 c = b.centre * s;
  // The floor of 0.6 pixels keeps the letter visible in small icons: at size 16, h is 2.48 and h *
  // 0.11 only 0.27. It takes effect below about size 36; Svg has no such floor because it works at
  // 512.
  const float h = b.half * s, w = std::max(h * kWStroke, 0.6f);
  const vec2 pts[] = {c + kW[0] * h, c + kW[1] * h, c + kW[2] * h, c + kW[3] * h, c + kW[4] * h};
  auto glyph = [&](vec2 p) {
    // Starts farther away than any segment, so the minimum over the four strokes is their union.
    // Neighbouring strokes share a corner point, which leaves no gap at the bends.
    float d = 1e9f;
    for (int i = 0; i < 4; ++i) d = std::min(d, sdf::Segment(p, pts[i], pts[i + 1], w));
    return d;
  };
  cv.Fill(glyph, kGlyph);
}

}  // namespace

Image AppIconPainter::Paint(int size) {
  // The clamp also turns zero and negative sizes into 8 before the canvas is made.
  size = std::max(size, 8);
  const float s = static_cast<float>(size);
  SdfCanvas cv(size, size);
  // The tile leaves a small margin, as desktop icon themes expect.
  const vec2 mid(0.5f * s);
  auto tile = [=](vec2 p) { return sdf::RoundBox(p, mid, vec2(s * 0.46f), s * 0.12f); };
  cv.Fill(tile, paint::Vertical(kSkyTop, kSkyBottom, s * 0.04f, s * 0.96f));
  // The tray is clipped to the tile. With the present numbers it already lies inside (0.10 to 0.90
  // across, the tile 0.04 to 0.96), which is why Svg can write it without a clip; a wider tray
  // would make the two differ.
  auto tray = [=](vec2 p) {
    return sdf::Intersect(sdf::RoundBox(p, vec2(0.5f * s, 0.86f * s), vec2(s * 0.40f, s * 0.075f), s * 0.05f),
                          tile(p));
  };
  cv.Fill(tray, paint::Vertical(paint::Tint(kTray, 0.2f), paint::Shade(kTray, 0.75f), s * 0.79f, s * 0.93f));
  // Array order is paint order. The last block's lower edge (0.38 + 0.155 = 0.535) overlaps the
  // upper edges of the other two (0.66 - 0.145 = 0.515), so it must stay last, and the letter
  // below relies on it being index 2.
  for (const Block& b : kBlocks) PaintBlock(cv, s, b);
  PaintW(cv, s, kBlocks[2]);
  return cv.ToImage();
}

namespace {

// Alpha is dropped, so callers write opacity as a separate attribute. Adding 0.5 rounds to the
// nearest byte: kSkyTop gives 92, 199, 237, or "#5cc7ed". The buffer fits exactly those seven
// characters and the terminator.
std::string Hex(vec4 c) {
  char text[8];
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// With userSpaceOnUse, y0 and y1 are positions in the drawing rather than fractions of the filled
// shape, which matches how Paint gives its gradient ends.
std::string VerticalGradient(const std::string& id, vec4 top, vec4 bottom, float y0, float y1) {
  return "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + Num(y0) +
         "\" x2=\"0\" y2=\"" + Num(y1) + "\"><stop offset=\"0\" stop-color=\"" + Hex(top) +
         "\"/><stop offset=\"1\" stop-color=\"" + Hex(bottom) + "\"/></linearGradient>";
}

// Turns the centre and half size used by the canvas shapes into SVG's corner and full size.
// `extra` is pasted straight after the fill attribute, so it has to begin with a space.
std::string Rect(vec2 centre, vec2 half, float r, const std::string& fill, const std::string& extra = "") {
  return "<rect x=\"" + Num(centre.x - half.x) + "\" y=\"" + Num(centre.y - half.y) + "\" width=\"" +
         Num(2.0f * half.x) + "\" height=\"" + Num(2.0f * half.y) + "\" rx=\"" + Num(r) + "\" fill=\"" +
         fill + "\"" + extra + "/>";
}

}  // namespace

std::string AppIconPainter::Svg() {
  // Drawn in a 512-unit square: the shapes of Paint at size 512.
  constexpr float s = 512.0f;
  // The filter region reaches 20% past the shape on every side, so that the blur can spread beyond
  // the block's edge without being cut off.
  std::string defs =
      VerticalGradient("sky", kSkyTop, kSkyBottom, s * 0.04f, s * 0.96f) +
      VerticalGradient("tray", paint::Tint(kTray, 0.2f), paint::Shade(kTray, 0.75f), s * 0.79f, s * 0.93f) +
      "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
      "<feGaussianBlur stdDeviation=\"" +
      Num(s * 0.01f) + "\"/></filter>";
  std::string body = Rect(vec2(0.5f * s), vec2(s * 0.46f), s * 0.12f, "url(#sky)") +
                     Rect(vec2(0.5f * s, 0.86f * s), vec2(s * 0.40f, s * 0.075f), s * 0.05f, "url(#tray)");
  int n = 0;
  for (const Block& b : kBlocks) {
    const vec2 c = b.centre * s;
    const float h = b.half * s;
    const std::string id = "block" + std::to_string(n++);
    // Each block needs a gradient of its own, with its own id, because both the colours and the
    // absolute start and end heights differ.
    defs +=
        VerticalGradient(id, paint::Tint(b.colour, 0.25f), paint::Shade(b.colour, 0.8f), c.y - h, c.y + h);
    body += Rect(c + vec2(0.0f, s * 0.02f), vec2(h), h * 0.32f, "#000000",
                 " fill-opacity=\"" + Num(kShadow.a) + "\" filter=\"url(#soft)\"");
    body += Rect(c, vec2(h), h * 0.32f, "url(#" + id + ")");
    body += Rect(c - vec2(0.0f, h * 0.55f), vec2(h * 0.8f, h * 0.22f), h * 0.2f, "#ffffff",
                 " fill-opacity=\"0.22\"");
  }
  const Block& top = kBlocks[2];
  std::string points;
  for (const vec2 p : kW) {
    // The first corner comes out at 256 - 0.62 * 79.36 = 206.80 and 194.56 - 0.45 * 79.36 =
    // 158.85.
    const vec2 q = top.centre * s + p * (top.half * s);
    if (!points.empty()) points += ' ';
    points += Num(q.x);
    points += ',';
    points += Num(q.y);
  }
  // SVG wants the full stroke width, hence the doubling: 2 * 0.11 * 79.36 = 17.46.
  body += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + Hex(kGlyph) + "\" stroke-width=\"" +
          Num(2.0f * kWStroke * top.half * s) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 "
      "512\">\n<defs>";
  svg += defs;
  svg += "</defs>\n";
  svg += body;
  svg += "\n</svg>\n";
  return svg;
}

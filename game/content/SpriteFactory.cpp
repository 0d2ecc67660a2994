/*
 * Draws UI sprites by layering signed-distance shapes on a canvas that belongs to the call, so
 * calls share no state. A drawing method derives its measures from the requested size, wraps its
 * shapes in lambdas that return the distance to the edge, and paints from back to front: shadow
 * and rim first, highlights last. That order matters because later layers cover earlier ones.
 * Subtracting a width from a distance grows the shape, which is how outlines are made. Stretchable
 * sprites also work out their corner insets and pass them through ClampInsets. Icons and leaves
 * are handed to their own painters.
 */
#include "game/content/SpriteFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdfCanvas.h"
#include "game/content/IconPainter.h"
#include "game/content/LeavesPainter.h"

using namespace wh;

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

int Ceil(float v) {
  return static_cast<int>(std::ceil(v));
}

// top -> middle -> bottom, with the middle colour exactly halfway, so the centre of a panel
// is the colour that was asked for.
auto ThreeStop(vec4 top, vec4 mid, vec4 bottom, float y0, float y1) {
  // Captures by value because the painter is used after this function has returned. With y0 = 10
  // and y1 = 50, a pixel at y = 20 has t = 0.25 and gets an even mix of top and middle.
  return [=](vec2 p) {
    const float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
    return t < 0.5f ? glm::mix(top, mid, t * 2.0f) : glm::mix(mid, bottom, t * 2.0f - 1.0f);
  };
}

// Each inset is capped separately at half of the size less one, in whole pixels: a width of 10
// allows 4 + 4 and leaves two columns, a width of 9 allows 4 + 4 and leaves one. The inner max
// keeps the clamp range valid when the size is 0.
SliceInsets ClampInsets(SliceInsets s, int w, int h) {
  // Leave at least one column and row to stretch, even when the corners meet (a pill).
  s.left = std::clamp(s.left, 0, std::max(w - 1, 0) / 2);
  s.right = std::clamp(s.right, 0, std::max(w - 1, 0) / 2);
  s.top = std::clamp(s.top, 0, std::max(h - 1, 0) / 2);
  s.bottom = std::clamp(s.bottom, 0, std::max(h - 1, 0) / 2);
  return s;
}

}  // namespace

SlicedImage SpriteFactory::RoundedPanel(int w, int h, float radius, vec4 fill, vec4 border,
                                        float borderWidth) {
  SdfCanvas cv(w, h);
  const float pad = std::clamp(std::round(std::min(w, h) * 0.035f), 2.0f, 14.0f);
  // The bottom margin is larger than the top one because the shadow falls downwards: its drop and
  // blur add up to 1.2 pad, within the 1.4 pad left there.
  const vec2 lo(pad, pad * 0.6f), hi(w - pad, h - pad * 1.4f);
  const vec2 c = (lo + hi) * 0.5f, he = (hi - lo) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(he.x, he.y));
  // A border no wider than the corner radius keeps the inner radius from going below zero. Square
  // corners have no such limit, so there the half extent is the cap.
  const float bw = std::clamp(borderWidth, 0.0f, r > 0.0f ? r : std::min(he.x, he.y));
  const vec2 ihe = he - vec2(bw);
  // Taking the border off the radius keeps both corner arcs on one centre, so the border is
  // equally thick round the bend: radius 20 with border 6 gives 14.
  const float ir = std::max(r - bw, 0.0f);
  auto outer = [&](vec2 p) { return sdf::RoundBox(p, c, he, r); };
  auto inner = [&](vec2 p) { return sdf::RoundBox(p, c, ihe, ir); };

  const float shadowDrop = pad * 0.5f, blur = pad * 0.7f;
  cv.Shadow(outer, kShadow, vec2(0.0f, shadowDrop), blur);
  if (bw > 0.0f)
    cv.Fill(outer, paint::Vertical(paint::Tint(border, 0.1f), paint::Shade(border, 0.85f), lo.y, hi.y));
  cv.Fill(inner,
          ThreeStop(paint::Tint(fill, 0.14f), fill, paint::Shade(fill, 0.88f), c.y - ihe.y, c.y + ihe.y));
  // Light catching the top lip, a little shade along the bottom one.
  const float lip = std::max(1.5f, std::min(he.y * 0.08f, 4.0f));
  // Sampling at p minus an offset moves the shape by that offset. Cutting a copy moved down by lip
  // out of the face leaves a sliver along its top edge; the next fill moves the copy up to get the
  // bottom one.
  cv.Fill([&](vec2 p) { return sdf::Subtract(inner(p), inner(p - vec2(0.0f, lip))); },
          vec4(1.0f, 1.0f, 1.0f, 0.45f));
  cv.Fill([&](vec2 p) { return sdf::Subtract(inner(p), inner(p + vec2(0.0f, lip))); },
          vec4(0.0f, 0.0f, 0.0f, 0.12f));

  // The corners hold the rounding plus everything soft around it: the shadow's blur and the lips.
  SliceInsets s{Ceil(lo.x + r + blur) + 1, Ceil(lo.y + r + std::max(lip, shadowDrop + blur)) + 1,
                Ceil(w - hi.x + r + blur) + 1, Ceil(h - hi.y + r + std::max(lip, blur)) + 1};
  return {cv.ToImage(), ClampInsets(s, w, h)};
}

SlicedImage SpriteFactory::Button(int w, int h, vec4 colour, bool pressed) {
  SdfCanvas cv(w, h);
  const float pad = std::clamp(std::round(h * 0.06f), 2.0f, 10.0f);
  const float lipH = std::max(2.0f, std::round(h * 0.09f));
  const float ol = std::max(1.5f, h * 0.03f);
  const float top = pad * 0.5f + ol, bottom = h - pad * 1.5f - ol;
  const float faceH = bottom - top - lipH;
  // A pressed face drops by 0.65 of the lip, so some base still shows. At h = 100 the lip is 9 and
  // the face sinks 5.85, leaving 3.15 visible. The base does not depend on pressed and stays put.
  const float sink = pressed ? lipH * 0.65f : 0.0f;
  const float hx = w * 0.5f - pad - ol;
  const vec2 faceC(w * 0.5f, top + sink + faceH * 0.5f), baseC(w * 0.5f, top + lipH + faceH * 0.5f);
  const vec2 he(hx, faceH * 0.5f);
  const float r = std::min(faceH * 0.34f, hx);
  const vec4 col = pressed ? paint::Shade(colour, 0.86f) : colour;
  auto face = [&](vec2 p) { return sdf::RoundBox(p, faceC, he, r); };
  auto base = [&](vec2 p) { return sdf::RoundBox(p, baseC, he, r); };
  // Shadow and outline use the joined shape, so face and base read as one solid body without an
  // outline between them.
  auto both = [&](vec2 p) { return sdf::Union(face(p), base(p)); };

  const float shadowDrop = pad * 0.6f, blur = pad * 0.8f;
  cv.Shadow(both, kShadow, vec2(0.0f, shadowDrop), blur);
  cv.Fill([&](vec2 p) { return both(p) - ol; }, paint::Shade(col, 0.42f));
  cv.Fill(base, paint::Shade(col, 0.62f));
  const float fy0 = faceC.y - he.y, fy1 = faceC.y + he.y;
  cv.Fill(face, ThreeStop(paint::Tint(col, 0.28f), col, paint::Shade(col, 0.9f), fy0, fy1));
  // Gloss over the upper part of the face, fading downwards.
  const float gi = std::max(2.0f, h * 0.05f);
  // Placed from the top of the face, so the gloss sinks with it when pressed. The intersection
  // below keeps it from spilling over the rounded corners.
  const vec2 gc(faceC.x, fy0 + gi + faceH * 0.2f), ghe(hx - gi, faceH * 0.2f);
  cv.Fill(
      [&](vec2 p) {
        return sdf::Intersect(sdf::RoundBox(p, gc, ghe, std::min(r - gi * 0.5f, ghe.y)), face(p));
      },
      paint::Vertical(vec4(1.0f, 1.0f, 1.0f, pressed ? 0.22f : 0.38f), vec4(1.0f, 1.0f, 1.0f, 0.06f),
                      gc.y - ghe.y, gc.y + ghe.y));
  cv.Fill([&](vec2 p) { return sdf::Subtract(face(p), face(p - vec2(0.0f, 1.5f))); },
          vec4(1.0f, 1.0f, 1.0f, 0.5f));

  // Same insets for both variants, so a pressed button can be swapped in without a jump.
  const int side = Ceil(pad + ol + r + blur) + 1;
  // Counts the full lip height rather than the current sink, which makes the result independent of
  // pressed.
  SliceInsets s{side, Ceil(top + lipH + shadowDrop + r + blur) + 1, side,
                Ceil(h - bottom - shadowDrop + r + blur) + 1};
  return {cv.ToImage(), ClampInsets(s, w, h)};
}

Image SpriteFactory::Circle(int size, vec4 colour) {
  SdfCanvas cv(size, size);
  const vec2 c(size * 0.5f);
  // The radius stops half a pixel short of the image edge, 31.5 at size 64, so the rim is not cut
  // off.
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, size * 0.5f - 0.5f); }, paint::Solid(colour));
  return cv.ToImage();
}

Image SpriteFactory::Ring(int size, float thickness, vec4 colour) {
  SdfCanvas cv(size, size);
  const vec2 c(size * 0.5f);
  const float t = std::clamp(thickness, 1.0f, size * 0.5f);
  // Annular spreads half the thickness to both sides of a centre line, so that line is pulled in
  // to make the outer edge match Circle. Size 64 with thickness 8 gives a line at 27.5 and a band
  // from 23.5 to 31.5.
  cv.Fill([&](vec2 p) { return sdf::Annular(sdf::Circle(p, c, size * 0.5f - 0.5f - t * 0.5f), t * 0.5f); },
          paint::Solid(colour));
  return cv.ToImage();
}

Image SpriteFactory::Star(int size, vec4 colour, int points) {
  points = std::clamp(points, 3, 12);
  SdfCanvas cv(size, size);
  const float s = static_cast<float>(size);
  const vec2 c(s * 0.5f, s * 0.53f);
  const float round = s * 0.035f, ol = s * 0.04f;
  // The rounding and the outline both grow the star outwards, so their widths are taken off first
  // to keep the tips within 0.44 of the size.
  const float R = s * 0.44f - round - ol;
  const float inner = points == 5 ? 0.5f : 0.55f;
  auto star = [&](vec2 p) { return sdf::Star(p, c, R, points, inner) - round; };
  const float an = sdf::kPi / points;
  const vec2 light = glm::normalize(vec2(-0.55f, 0.85f));  // upper left, y up

  cv.Shadow(star, vec4(0.0f, 0.0f, 0.0f, 0.3f), vec2(0.0f, s * 0.035f), s * 0.03f);
  cv.Fill([&](vec2 p) { return star(p) - ol; }, paint::Shade(colour, 0.5f));
  // Each arm has two facets meeting along its ridge; the facet facing the light is brighter.
  cv.Fill(star, [&](vec2 p) {
    vec2 q = p - c;
    // Image y runs down, while the angles and the light direction here take y as up.
    q.y = -q.y;
    const float a = std::atan2(q.x, q.y);  // clockwise from up
    // Index of the nearest arm. Five points put the arms 72 degrees apart, so a pixel at 80
    // degrees rounds to arm 1, whose ridge is at 72.
    const float arm = std::round(a / (2.0f * an));
    const float armA = arm * 2.0f * an;
    const vec2 axis(std::sin(armA), std::cos(armA));
    const vec2 across(axis.y, -axis.x);  // to the arm's clockwise side
    const float side = glm::dot(q, across);
    // Signed distance from the ridge in pixels, blended over 0.8 to either side so the facets meet
    // without a jagged line.
    const float t = glm::smoothstep(-0.8f, 0.8f, side);
    // On the ridge itself the two side vectors cancel out. The share of axis keeps the sum from
    // being zero, which normalize could not handle.
    const vec2 normal = glm::normalize(glm::mix(-across, across, t) + axis * 0.35f);
    const float lit = glm::dot(normal, light);
    const float radial = glm::length(q) / R;
    vec4 col = lit > 0.0f ? paint::Tint(colour, lit * 0.45f) : paint::Shade(colour, 1.0f + lit * 0.22f);
    // Slightly brighter at the centre and darker outwards: the factor falls from 1.04 to 0.96 at
    // distance R.
    return paint::Shade(col, 1.04f - radial * 0.08f);
  });
  // Glint on the upper-left arm.
  const vec2 g = c + vec2(-R * 0.28f, -R * 0.42f);
  cv.Fill([&](vec2 p) { return sdf::Circle(p, g, s * 0.045f); }, vec4(1.0f, 1.0f, 1.0f, 0.8f));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, g + vec2(s * 0.075f, -s * 0.02f), s * 0.022f); },
          vec4(1.0f, 1.0f, 1.0f, 0.7f));
  return cv.ToImage();
}

SlicedImage SpriteFactory::ProgressTrack(int w, int h) {
  SdfCanvas cv(w, h);
  // The one-pixel margin leaves room for the light lip, which is the same shape moved down by one
  // pixel.
  const vec2 c(w * 0.5f, h * 0.5f), he(w * 0.5f - 1.0f, h * 0.5f - 1.0f);
  const float r = he.y;
  auto track = [&](vec2 p) { return sdf::RoundBox(p, c, he, r); };
  // A light lower lip outside the groove, the groove itself, and shade under its top edge.
  cv.Fill([&](vec2 p) { return track(p - vec2(0.0f, 1.0f)); }, vec4(1.0f, 1.0f, 1.0f, 0.3f));
  cv.Fill(track, paint::Vertical(vec4(0.08f, 0.09f, 0.16f, 0.75f), vec4(0.16f, 0.18f, 0.28f, 0.6f), 0.0f,
                                 static_cast<float>(h)));
  const float lip = std::max(2.0f, h * 0.18f);
  cv.Fill([&](vec2 p) { return sdf::Subtract(track(p), track(p - vec2(0.0f, lip))); },
          vec4(0.0f, 0.0f, 0.0f, 0.35f), cv.All(), 2.0f);
  const int ins = Ceil(r) + 2;
  // The ends are half circles as tall as the track, so only the width has a real span to stretch.
  // Vertically the insets take nearly everything: height 20 gives 9 + 9 and leaves two rows.
  return {cv.ToImage(), ClampInsets({ins, (h - 1) / 2, ins, (h - 1) / 2}, w, h)};
}

SlicedImage SpriteFactory::ProgressFill(int w, int h, vec4 colour) {
  SdfCanvas cv(w, h);
  // Wider than the track's one-pixel margin, so a fill drawn at the same size leaves some of the
  // groove showing around it.
  const float inset = std::max(2.0f, h * 0.14f);
  const vec2 c(w * 0.5f, h * 0.5f), he(w * 0.5f - inset, h * 0.5f - inset);
  const float r = he.y;
  auto bar = [&](vec2 p) { return sdf::RoundBox(p, c, he, r); };
  cv.Fill([&](vec2 p) { return bar(p) - 1.0f; }, paint::Shade(colour, 0.55f));
  cv.Fill(bar,
          ThreeStop(paint::Tint(colour, 0.3f), colour, paint::Shade(colour, 0.85f), c.y - he.y, c.y + he.y));
  const vec2 gc(c.x, c.y - he.y * 0.45f), ghe(he.x - r * 0.5f, he.y * 0.3f);
  cv.Fill([&](vec2 p) { return sdf::Intersect(sdf::RoundBox(p, gc, ghe, ghe.y), bar(p)); },
          vec4(1.0f, 1.0f, 1.0f, 0.4f));
  const int ins = Ceil(inset + r) + 2;
  return {cv.ToImage(), ClampInsets({ins, (h - 1) / 2, ins, (h - 1) / 2}, w, h)};
}

SlicedImage SpriteFactory::SlotTile(int size, vec4 colour) {
  SdfCanvas cv(size, size);
  const float s = static_cast<float>(size);
  // Moved up one pixel to make room for the light edge below. At size 100 the tile ends at 96 and
  // the edge, shifted by 1.5, at 97.5.
  const vec2 c(s * 0.5f, s * 0.5f - 1.0f);
  const vec2 he(s * 0.5f - std::max(2.0f, s * 0.03f));
  const float r = s * 0.18f;
  const float rim = std::max(2.0f, s * 0.045f);
  auto outer = [&](vec2 p) { return sdf::RoundBox(p, c, he, r); };
  auto inner = [&](vec2 p) { return sdf::RoundBox(p, c, he - vec2(rim), r - rim * 0.5f); };
  // Light on the lower outside edge sells the recess.
  cv.Fill([&](vec2 p) { return outer(p - vec2(0.0f, 1.5f)); }, vec4(1.0f, 1.0f, 1.0f, 0.45f));
  cv.Fill(outer,
          paint::Vertical(paint::Shade(colour, 0.55f), paint::Shade(colour, 0.72f), c.y - he.y, c.y + he.y));
  // Darker at the top and lighter at the bottom, the reverse of the raised panels, which makes the
  // tile look sunken.
  cv.Fill(inner, paint::Vertical(paint::Shade(colour, 0.8f), colour, c.y - he.y, c.y + he.y));
  const float drop = s * 0.09f;
  cv.Fill([&](vec2 p) { return sdf::Subtract(inner(p), inner(p - vec2(0.0f, drop))); },
          vec4(0.0f, 0.0f, 0.0f, 0.28f), cv.All(), drop * 0.5f);
  const int ins = Ceil(s * 0.5f - he.x + r + drop * 0.5f) + 2;
  return {cv.ToImage(), ClampInsets({ins, ins, ins, ins}, size, size)};
}

Image SpriteFactory::Icon(IconKind kind, int size) {
  return IconPainter::Paint(kind, size);
}

Image SpriteFactory::Wheel(int size, int pieces, std::span<const vec4> colours) {
  // At least one piece, because the count is a divisor for the angle step and for the wrap of the
  // piece index.
  pieces = std::max(pieces, 1);
  static constexpr vec4 kDefault[] = {{0.96f, 0.33f, 0.36f, 1.0f},
                                      {1.0f, 0.73f, 0.2f, 1.0f},
                                      {0.3f, 0.76f, 0.42f, 1.0f},
                                      {0.27f, 0.6f, 0.95f, 1.0f},
                                      {0.66f, 0.42f, 0.9f, 1.0f}};
  // A span does not own its data, so the default palette is static and outlives this assignment.
  if (colours.empty()) colours = kDefault;
  SdfCanvas cv(size, size);
  const float s = static_cast<float>(size);
  const vec2 c(s * 0.5f, s * 0.49f);
  const float R = s * 0.465f, rimW = s * 0.06f, Rw = R - rimW;
  const float step = 2.0f * sdf::kPi / pieces;
  const vec4 gold = kGold;
  // Angle clockwise from the top, moved into 0 to 2 pi so that the piece index taken from it
  // cannot be negative.
  auto angleOf = [&](vec2 p) {
    const float a = std::atan2(p.x - c.x, -(p.y - c.y));
    return a < 0.0f ? a + 2.0f * sdf::kPi : a;
  };

  cv.Shadow([&](vec2 p) { return sdf::Circle(p, c, R); }, kShadow, vec2(0.0f, s * 0.018f), s * 0.02f);
  // Circles go from largest to smallest, and each leaves a ring of the one before. At size 1000
  // the radii are 465 dark, 458 gold, 411 dark and 405 for the wedges.
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, R); }, paint::Shade(gold, 0.45f));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, R - s * 0.007f); },
          paint::Vertical(paint::Tint(gold, 0.35f), paint::Shade(gold, 0.75f), c.y - R, c.y + R));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, Rw + s * 0.006f); }, paint::Shade(gold, 0.45f));
  // Wedges, lighter towards the hub.
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, Rw); },
          [&](vec2 p) {
            // Adding a half centres piece 0 on the top, and the modulo returns the last half step
            // to it: with 8 pieces, 350 degrees gives 8, which wraps to 0.
            const int i = static_cast<int>(std::floor(angleOf(p) / step + 0.5f)) % pieces;
            const vec4 col = colours[static_cast<std::size_t>(i) % colours.size()];
            const float t = glm::length(p - c) / Rw;
            // Both branches give the plain colour at half the radius, so no ring shows where they
            // meet.
            return t < 0.5f ? paint::Tint(col, 0.25f * (1.0f - t * 2.0f))
                            : paint::Shade(col, 1.0f - (t - 0.5f) * 0.2f);
          });
  // Soft shade just inside the rim gives the disc some depth.
  cv.Fill([&](vec2 p) { return sdf::Subtract(sdf::Circle(p, c, Rw), sdf::Circle(p, c, Rw - s * 0.03f)); },
          vec4(0.0f, 0.0f, 0.0f, 0.22f), cv.All(), s * 0.02f);
  // A single piece has no neighbour, so there is no border to draw.
  if (pieces > 1) {
    cv.Fill(
        [&](vec2 p) {
          // Only the two borders around the pixel are measured, however many pieces there are.
          // With 8 pieces, a pixel at 100 degrees gives k = 1 and the borders at 67.5 and 112.5.
          // Near the top k is -1, which still yields a valid angle.
          const float k = std::floor(angleOf(p) / step - 0.5f);
          float d = 1e9f;
          for (float b : {k + 0.5f, k + 1.5f}) {
            const float a = b * step;
            d = std::min(d, sdf::Segment(p, c, c + Rw * vec2(std::sin(a), -std::cos(a)), s * 0.005f));
          }
          return d;
        },
        vec4(1.0f, 1.0f, 1.0f, 0.95f));
  }
  // Studs on the rim, one at every spoke and one mid-piece.
  for (int i = 0; i < pieces * 2; ++i) {
    // Even i lands on a spoke and odd i on the middle of a piece: with 8 pieces the first two
    // studs are at 22.5 and 45 degrees.
    const float a = (i * 0.5f + 0.5f) * step;
    const vec2 b = c + (R - rimW * 0.5f) * vec2(std::sin(a), -std::cos(a));
    const float br = rimW * 0.24f;
    // Limits the work to the pixels around this stud. The radius, shadow drop and blur reach 1.7
    // br, inside the 2.5 br given.
    const PixelBox box = PixelBox::Around(b, br * 2.5f);
    cv.Shadow([&](vec2 p) { return sdf::Circle(p, b, br); }, vec4(0.4f, 0.2f, 0.0f, 0.5f),
              vec2(0.0f, br * 0.3f), br * 0.4f, box);
    cv.Fill([&](vec2 p) { return sdf::Circle(p, b, br); },
            paint::Vertical(kWhite, vec4(1.0f, 0.93f, 0.6f, 1.0f), b.y - br, b.y + br), box);
  }
  // Hub.
  const float hr = s * 0.085f;
  // Painted after the spokes to cover the centre, where they all meet.
  cv.Shadow([&](vec2 p) { return sdf::Circle(p, c, hr); }, kShadow, vec2(0.0f, s * 0.012f), s * 0.015f);
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, hr); }, paint::Shade(gold, 0.45f));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, hr - s * 0.01f); },
          paint::Vertical(paint::Tint(gold, 0.4f), paint::Shade(gold, 0.8f), c.y - hr, c.y + hr));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c + vec2(-hr * 0.3f, -hr * 0.35f), hr * 0.25f); },
          vec4(1.0f, 1.0f, 1.0f, 0.7f));
  return cv.ToImage();
}

Image SpriteFactory::WheelPointer(int w, int h) {
  SdfCanvas cv(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float ol = std::max(1.5f, fw * 0.05f);
  const float hr = fw * 0.36f;
  // Leaves one pixel above the outlined head: at w = 100 the radius is 36 and the outline 5, so
  // the centre is at 42. The space under the tip takes the outline and the shadow's drop.
  const vec2 head(fw * 0.5f, hr + ol + 1.0f), tip(fw * 0.5f, fh - ol - fh * 0.06f);
  auto shape = [&](vec2 p) {
    // The upper corners lie about 0.97 hr from the head's centre, just inside the circle, so they
    // do not stick out. The smooth union then rounds the join.
    const float tri =
        sdf::Triangle(p, head + vec2(-hr * 0.92f, hr * 0.3f), head + vec2(hr * 0.92f, hr * 0.3f), tip);
    return sdf::SmoothUnion(sdf::Circle(p, head, hr), tri, fw * 0.06f);
  };
  const vec4 red{0.93f, 0.22f, 0.26f, 1.0f};
  cv.Shadow(shape, kShadow, vec2(0.0f, fh * 0.04f), fw * 0.05f);
  cv.Fill([&](vec2 p) { return shape(p) - ol; }, paint::Shade(red, 0.45f));
  cv.Fill(shape, paint::Vertical(paint::Tint(red, 0.25f), paint::Shade(red, 0.8f), head.y - hr, tip.y));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, head, hr * 0.42f); }, paint::Shade(kGold, 0.55f));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, head, hr * 0.34f); },
          paint::Vertical(paint::Tint(kGold, 0.45f), kGold, head.y - hr * 0.34f, head.y + hr * 0.34f));
  cv.Fill([&](vec2 p) { return sdf::Circle(p, head + vec2(-hr * 0.45f, -hr * 0.45f), hr * 0.16f); },
          vec4(1.0f, 1.0f, 1.0f, 0.6f));
  return cv.ToImage();
}

std::vector<Image> SpriteFactory::LeavesFrames(int frames, int w, int h, std::uint32_t seed) {
  return LeavesPainter::Frames(frames, w, h, seed);
}

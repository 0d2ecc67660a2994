/*
 * Draws each IconKind into a square picture by stacking fills on a signed-distance canvas. Paint
 * makes the canvas and passes it, with the side length s, to the method for that kind; dimensions
 * are fractions of s, so the same numbers serve different sizes. A shape is a function from a
 * point to a distance that is negative inside: min joins shapes, max keeps their overlap, and
 * subtracting a number grows them. Later fills cover earlier ones, so shadows come first and
 * details follow what they lie on. Coordinates grow to the right and down.
 */
#include "game/content/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/SdfCanvas.h"
#include "game/content/SpriteFactory.h"

using namespace wh;

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kDropShadow{0.0f, 0.0f, 0.0f, 0.3f};

// Shadow plus dark outline under a silhouette: the sticker look shared by the coloured icons.
template <class Sdf>
void Sticker(SdfCanvas& cv, float s, const Sdf& silhouette, vec4 outline, float width) {
  cv.Shadow(silhouette, kDropShadow, vec2(0.0f, s * 0.03f), s * 0.025f);
  // This fills the whole grown silhouette, not just a rim. Callers paint their colours over it,
  // and a band `width` pixels wide stays visible around them: 4.48 pixels for s * 0.035 at size
  // 128.
  cv.Fill([&](vec2 p) { return silhouette(p) - width; }, outline);
}

// Distance along a slab of a local axis: inside when lo <= u <= hi.
inline float Slab(float u, float lo, float hi) {
  // The larger of the two gaps is the signed distance to the nearer end: with lo 2 and hi 5, u = 4
  // gives -1 and u = 7 gives 2.
  return std::max(lo - u, u - hi);
}

}  // namespace

Image IconPainter::Paint(IconKind kind, int size) {
  SdfCanvas cv(size, size);
  const float s = static_cast<float>(size);
  // Every kind is listed and there is no default, so a compiler that warns about unhandled
  // enumerators can point out a new one. Without a case, a kind would yield an untouched canvas.
  switch (kind) {
    case IconKind::Pencil:
      Pencil(cv, s);
      break;
    case IconKind::Eraser:
      Eraser(cv, s);
      break;
    case IconKind::Clock:
      Clock(cv, s);
      break;
    case IconKind::Shuffle:
      Shuffle(cv, s);
      break;
    case IconKind::Coin:
      Coin(cv, s);
      break;
    case IconKind::Heart:
      Heart(cv, s);
      break;
    case IconKind::Help:
      Help(cv, s);
      break;
    case IconKind::Lock:
      Lock(cv, s);
      break;
    case IconKind::Pause:
    case IconKind::Play:
    case IconKind::Close:
    case IconKind::Gear:
      Symbol(cv, s, kind);
      break;
  }
  return cv.ToImage();
}

void IconPainter::Pencil(SdfCanvas& cv, float s) {
  // Local frame: u runs from the point (lower left) to the eraser end (upper right), v across.
  const vec2 tip = vec2(0.15f, 0.85f) * s, end = vec2(0.85f, 0.15f) * s;
  // With y downwards, d points to the upper right and n to the lower right, so negative v is the
  // upper left side of the pencil.
  const vec2 d = glm::normalize(end - tip), n(-d.y, d.x);
  const float L = glm::length(end - tip), hw = s * 0.11f;
  // Projects onto the two axes: the tip maps to (0, 0) and the eraser end to (L, 0). The parts
  // below can then be cut with plain limits on u.
  auto local = [&](vec2 p) { return vec2(glm::dot(p - tip, d), glm::dot(p - tip, n)); };
  const float woodEnd = 0.25f * L, bodyEnd = 0.72f * L, ferruleEnd = 0.84f * L;
  auto cone = [&](vec2 q) {
    // The base runs one pixel past woodEnd so that cone and stick overlap instead of meeting edge
    // to edge.
    return sdf::Triangle(q, vec2(0.0f), vec2(woodEnd + 1.0f, -hw), vec2(woodEnd + 1.0f, hw));
  };
  auto stick = [&](vec2 q) {
    return sdf::RoundBox(q, vec2((woodEnd + L) * 0.5f, 0.0f), vec2((L - woodEnd) * 0.5f, hw), hw * 0.4f);
  };
  auto silhouette = [&](vec2 p) {
    const vec2 q = local(p);
    return std::min(cone(q), stick(q));
  };
  const vec4 ink{0.32f, 0.2f, 0.12f, 1.0f};
  Sticker(cv, s, silhouette, ink, s * 0.035f);

  auto across = [&](vec4 lit, vec4 mid, vec4 dark) {
    // The returned function outlives this call's parameters, so the colours are copied; `local`
    // belongs to Pencil and can be held by reference. The lit colour is reached in full at v = -1
    // / 1.6 = -0.625, the dark one at about 0.71.
    return [=, &local](vec2 p) {
      const float v = local(p).y / hw;  // -1 on the upper-left (lit) side
      return v < 0.0f ? glm::mix(mid, lit, std::min(-v * 1.6f, 1.0f))
                      : glm::mix(mid, dark, std::min(v * 1.4f, 1.0f));
    };
  };
  cv.Fill(
      [&](vec2 p) {
        const vec2 q = local(p);
        // The upper limit lies far beyond the pencil, which leaves the stick's own rounded end to
        // shape the eraser.
        return std::max(stick(q), Slab(q.x, ferruleEnd, L * 2.0f));
      },
      across({1.0f, 0.74f, 0.8f, 1.0f}, {0.95f, 0.5f, 0.6f, 1.0f}, {0.78f, 0.33f, 0.45f, 1.0f}));
  cv.Fill(
      [&](vec2 p) {
        const vec2 q = local(p);
        return std::max(stick(q), Slab(q.x, bodyEnd, ferruleEnd));
      },
      across({0.95f, 0.96f, 1.0f, 1.0f}, {0.72f, 0.75f, 0.8f, 1.0f}, {0.5f, 0.52f, 0.58f, 1.0f}));
  // Two grooves across the metal band, which runs from 0.72 to 0.84 of the length; both values
  // must stay within it.
  for (float g : {0.77f, 0.81f}) {
    cv.Fill(
        [&](vec2 p) {
          const vec2 q = local(p);
          return std::max(stick(q), std::abs(q.x - g * L) - s * 0.008f);
        },
        vec4(0.4f, 0.42f, 0.48f, 0.9f));
  }
  // Three faces of the hexagonal body as stripes.
  cv.Fill(
      [&](vec2 p) {
        const vec2 q = local(p);
        return std::max(stick(q), Slab(q.x, 0.0f, bodyEnd));
      },
      [&](vec2 p) {
        const float v = local(p).y / hw;
        if (v < -0.34f) return vec4(1.0f, 0.9f, 0.42f, 1.0f);
        if (v > 0.34f) return vec4(0.93f, 0.58f, 0.1f, 1.0f);
        return vec4(1.0f, 0.77f, 0.16f, 1.0f);
      });
  // The dividing lines sit on the same 0.34 limits where the stripe colour changes above, so the
  // two have to move together.
  for (float v : {-0.34f, 0.34f}) {
    cv.Fill(
        [&](vec2 p) {
          const vec2 q = local(p);
          return std::max({stick(q), Slab(q.x, woodEnd, bodyEnd), std::abs(q.y - v * hw) - s * 0.004f});
        },
        vec4(0.85f, 0.5f, 0.08f, 0.6f));
  }
  // Painted after the body, so the cone covers the stick's rounded corners where they meet.
  cv.Fill([&](vec2 p) { return cone(local(p)); },
          across({1.0f, 0.92f, 0.76f, 1.0f}, {0.96f, 0.82f, 0.6f, 1.0f}, {0.82f, 0.64f, 0.42f, 1.0f}));
  cv.Fill(
      [&](vec2 p) {
        const vec2 q = local(p);
        // The dark point is the first 0.09 of the length, a little over a third of the cone's
        // 0.25.
        return std::max(cone(q), q.x - 0.09f * L);
      },
      vec4(0.22f, 0.22f, 0.28f, 1.0f));
}

void IconPainter::Eraser(SdfCanvas& cv, float s) {
  const vec2 c = vec2(0.5f, 0.48f) * s;
  const float angle = -0.35f;
  const vec2 he = vec2(0.35f, 0.17f) * s;
  const float depth = s * 0.09f, r = s * 0.06f;
  const sdf::Frame frame(c, angle);
  auto face = [&](vec2 p) { return sdf::RoundBox(frame(p), vec2(0.0f), he, r); };
  // The side is the face moved straight down the picture, not along the tilted frame. Painted
  // first and in darker shades, it shows only as a strip below the face and gives the block its
  // thickness.
  auto side = [&](vec2 p) { return face(p - vec2(0.0f, depth)); };
  auto block = [&](vec2 p) { return std::min(face(p), side(p)); };
  const vec4 ink{0.28f, 0.16f, 0.3f, 1.0f};
  Sticker(cv, s, block, ink, s * 0.035f);
  // The sleeve covers the right part of the block.
  const float split = he.x * 0.12f;
  // Signed distance along the block from the split: negative on the pink part, positive on the
  // blue, which is why the blue fills negate it. `shift` must equal the offset of the shape it
  // cuts, so that the split on the side follows the one on the face.
  auto sleeve = [&](vec2 p, float shift) { return frame(p - vec2(0.0f, shift)).x - split; };
  const vec4 pink{0.97f, 0.52f, 0.62f, 1.0f}, blue{0.27f, 0.56f, 0.95f, 1.0f};
  cv.Fill([&](vec2 p) { return std::max(side(p), sleeve(p, depth)); }, paint::Shade(pink, 0.72f));
  cv.Fill([&](vec2 p) { return std::max(side(p), -sleeve(p, depth)); }, paint::Shade(blue, 0.68f));
  cv.Fill([&](vec2 p) { return std::max(face(p), sleeve(p, 0.0f)); },
          paint::Vertical(paint::Tint(pink, 0.3f), pink, c.y - he.y * 1.5f, c.y + he.y));
  cv.Fill([&](vec2 p) { return std::max(face(p), -sleeve(p, 0.0f)); },
          paint::Vertical(paint::Tint(blue, 0.3f), blue, c.y - he.y * 1.5f, c.y + he.y));
  // A white band on the sleeve and the seam where it starts.
  cv.Fill(
      [&](vec2 p) { return std::max(face(p), std::abs(frame(p).x - (split + he.x) * 0.5f) - s * 0.035f); },
      vec4(1.0f, 1.0f, 1.0f, 0.85f));
  cv.Fill([&](vec2 p) { return std::max(block(p), std::abs(sleeve(p, 0.0f)) - s * 0.01f); },
          paint::Shade(blue, 0.45f));
  // Cutting away a copy moved down by 0.025 s leaves a thin strip along the upper edges, used as a
  // highlight.
  cv.Fill([&](vec2 p) { return sdf::Subtract(face(p), face(p - vec2(0.0f, s * 0.025f))); },
          vec4(1.0f, 1.0f, 1.0f, 0.6f));
  // Crumbs.
  for (vec2 k : {vec2(0.16f, 0.78f), vec2(0.26f, 0.84f), vec2(0.1f, 0.88f)}) {
    cv.Fill([&](vec2 p) { return sdf::Circle(p, k * s, s * 0.035f); }, ink);
    cv.Fill([&](vec2 p) { return sdf::Circle(p, k * s, s * 0.02f); }, pink);
  }
}

void IconPainter::Clock(SdfCanvas& cv, float s) {
  const vec2 c = vec2(0.5f, 0.55f) * s;
  const float R = s * 0.32f;
  // Angles are in degrees, clockwise from the top: 0 gives (0, -1) and 90 gives (1, 0).
  auto dir = [](float deg) {
    const float a = glm::radians(deg);
    return vec2(std::sin(a), -std::cos(a));
  };
  auto bells = [&](vec2 p) {
    return std::min(sdf::Circle(p, c + dir(-42.0f) * R * 1.05f, s * 0.12f),
                    sdf::Circle(p, c + dir(42.0f) * R * 1.05f, s * 0.12f));
  };
  // The legs start at 0.9 R, inside the case, so the body fill hides their upper ends and no gap
  // shows.
  auto legs = [&](vec2 p) {
    return std::min(sdf::Segment(p, c + dir(145.0f) * R * 0.9f, c + dir(140.0f) * R * 1.28f, s * 0.03f),
                    sdf::Segment(p, c + dir(-145.0f) * R * 0.9f, c + dir(-140.0f) * R * 1.28f, s * 0.03f));
  };
  auto knob = [&](vec2 p) {
    return sdf::Segment(p, c + dir(0.0f) * R, c + dir(0.0f) * R * 1.22f, s * 0.035f);
  };
  auto body = [&](vec2 p) { return sdf::Circle(p, c, R); };
  auto all = [&](vec2 p) { return std::min({bells(p), legs(p), knob(p), body(p)}); };
  const vec4 ink{0.35f, 0.08f, 0.1f, 1.0f};
  const vec4 red{0.93f, 0.26f, 0.3f, 1.0f};
  Sticker(cv, s, all, ink, s * 0.035f);
  cv.Fill(legs, vec4(0.45f, 0.45f, 0.52f, 1.0f));
  cv.Fill(knob, paint::Shade(SpriteFactory::kGold, 0.85f));
  cv.Fill(bells, paint::Vertical(paint::Tint(SpriteFactory::kGold, 0.4f),
                                 paint::Shade(SpriteFactory::kGold, 0.8f), c.y - R * 1.4f, c.y - R * 0.4f));
  cv.Fill(body, ink);  // keeps a dark line between the bells and the case
  // Adding to the distance shrinks the disc by 0.012 s, so a ring of the ink painted just before
  // remains around the red.
  cv.Fill([&](vec2 p) { return body(p) + s * 0.012f; },
          paint::Vertical(paint::Tint(red, 0.3f), paint::Shade(red, 0.8f), c.y - R, c.y + R));
  const float fr = R * 0.76f;
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, fr); },
          paint::Vertical(vec4(0.9f, 0.9f, 0.95f, 1.0f), vec4(1.0f), c.y - fr, c.y + fr));
  cv.Fill(
      [&](vec2 p) {
        // The dial minus a copy moved down leaves a crescent at its top, which reads as the shadow
        // of the rim.
        return sdf::Subtract(sdf::Circle(p, c, fr), sdf::Circle(p, c + vec2(0.0f, s * 0.03f), fr));
      },
      vec4(0.0f, 0.0f, 0.0f, 0.2f), cv.All(), 1.5f);
  for (int i = 0; i < 12; ++i) {
    // Marks are 30 degrees apart, so i = 0, 3, 6 and 9 fall on twelve, three, six and nine o'clock
    // and get the larger dots.
    const bool quarter = i % 3 == 0;
    const vec2 t = c + dir(i * 30.0f) * fr * 0.8f;
    cv.Fill([&](vec2 p) { return sdf::Circle(p, t, s * (quarter ? 0.028f : 0.014f)); },
            quarter ? vec4(0.25f, 0.25f, 0.32f, 1.0f) : vec4(0.55f, 0.55f, 0.62f, 1.0f));
  }
  const vec4 hand{0.2f, 0.2f, 0.28f, 1.0f};
  cv.Fill([&](vec2 p) { return sdf::Segment(p, c, c + dir(-55.0f) * fr * 0.5f, s * 0.028f); }, hand);
  cv.Fill([&](vec2 p) { return sdf::Segment(p, c, c + dir(0.0f) * fr * 0.72f, s * 0.02f); }, hand);
  // The hub comes after the hands so that it covers the point where they meet.
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, s * 0.04f); }, red);
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c + vec2(-R * 0.55f, -R * 0.62f), s * 0.04f); },
          vec4(1.0f, 1.0f, 1.0f, 0.7f));
}

void IconPainter::Shuffle(SdfCanvas& cv, float s) {
  constexpr int kPts = 14;
  // A curved shaft as kPts + 1 points, joined by kPts straight pieces, and a triangular head.
  struct Arrow {
    std::array<vec2, kPts + 1> pts;
    vec2 head[3];
  };
  auto make = [&](float y0, float y1) {
    Arrow a{};
    const float x0 = 0.12f * s, x1 = 0.7f * s;
    for (int i = 0; i <= kPts; ++i) {
      const float t = static_cast<float>(i) / kPts;
      // Smoothstep flattens the curve at both ends, so the shaft arrives level and lines up with a
      // head that points right. At t = 0.25, e is 0.156, and the rising arrow has gone from 0.74
      // to only 0.671.
      const float e = t * t * (3.0f - 2.0f * t);
      a.pts[i] = vec2(glm::mix(x0, x1, t), glm::mix(y0, y1, e) * s);
    }
    const vec2 e = a.pts[kPts];
    a.head[0] = e + vec2(0.2f * s, 0.0f);
    // The head's base lies 0.01 s behind the shaft's last point, so the two overlap.
    a.head[1] = e + vec2(-0.01f * s, -0.15f * s);
    a.head[2] = e + vec2(-0.01f * s, 0.15f * s);
    return a;
  };
  const Arrow up = make(0.74f, 0.3f), down = make(0.3f, 0.74f);
  const float hw = s * 0.06f;
  auto shape = [&](const Arrow& a) {
    // Holds the arrow by reference, so the arrow must outlive the returned function; `up` and
    // `down` last until the end of Shuffle.
    return [&a, hw](vec2 p) {
      float d = sdf::Triangle(p, a.head[0], a.head[1], a.head[2]) - hw * 0.3f;
      for (int i = 0; i < kPts; ++i) d = std::min(d, sdf::Segment(p, a.pts[i], a.pts[i + 1], hw));
      return d;
    };
  };
  const vec4 ink{0.08f, 0.2f, 0.4f, 1.0f};
  const vec4 first{0.25f, 0.72f, 1.0f, 1.0f}, second{0.3f, 0.88f, 0.55f, 1.0f};
  auto draw = [&](const Arrow& a, vec4 col) {
    const auto sh = shape(a);
    cv.Fill([&](vec2 p) { return sh(p) - s * 0.035f; }, ink);
    cv.Fill(sh, paint::Vertical(paint::Tint(col, 0.35f), paint::Shade(col, 0.85f), 0.25f * s, 0.8f * s));
  };
  // One shadow for both arrows together: separate ones would darken twice at the crossing, or fall
  // on the arrow beneath.
  cv.Shadow([&](vec2 p) { return std::min(shape(up)(p), shape(down)(p)); }, kDropShadow,
            vec2(0.0f, s * 0.03f), s * 0.025f);
  draw(down, second);
  // Drawn second, with its own outline, the rising arrow visibly passes over the falling one.
  draw(up, first);
}

void IconPainter::Coin(SdfCanvas& cv, float s) {
  const vec2 c(s * 0.5f);
  const float R = s * 0.42f;
  const vec4 gold = SpriteFactory::kGold;
  auto disc = [&](vec2 p) { return sdf::Circle(p, c, R); };
  Sticker(cv, s, disc, paint::Shade(gold, 0.45f), s * 0.03f);
  cv.Fill(disc, paint::Vertical(paint::Tint(gold, 0.45f), paint::Shade(gold, 0.8f), c.y - R, c.y + R));
  const float ir = R * 0.74f;
  // The gradient runs from dark to light, opposite to the rim's, which makes the inner disc look
  // sunken.
  cv.Fill([&](vec2 p) { return sdf::Circle(p, c, ir); },
          paint::Vertical(paint::Shade(gold, 0.85f), paint::Tint(gold, 0.15f), c.y - ir, c.y + ir));
  cv.Fill(
      [&](vec2 p) {
        return sdf::Subtract(sdf::Circle(p, c, ir), sdf::Circle(p, c + vec2(0.0f, s * 0.03f), ir));
      },
      vec4(0.45f, 0.25f, 0.0f, 0.35f), cv.All(), 1.5f);
  auto star = [&](vec2 p) {
    return sdf::Star(p, c + vec2(0.0f, s * 0.01f), ir * 0.62f, 5, 0.5f) - s * 0.01f;
  };
  // A darker copy slightly lower, painted first, gives the star a raised edge.
  cv.Fill([&](vec2 p) { return star(p - vec2(0.0f, s * 0.02f)); }, paint::Shade(gold, 0.6f));
  cv.Fill(star, paint::Tint(gold, 0.4f));
  cv.Fill(
      [&](vec2 p) {
        // The glint is centred at -45 degrees and reaches 28 to each side, on a radius midway
        // between the inner disc (0.74 R) and the rim.
        return sdf::Arc(p, c, R * 0.87f, s * 0.018f, glm::radians(-45.0f), glm::radians(28.0f));
      },
      vec4(1.0f, 1.0f, 1.0f, 0.75f));
}

void IconPainter::Heart(SdfCanvas& cv, float s) {
  const vec2 c = vec2(0.5f, 0.5f) * s;
  const float k = s * 0.72f;
  auto heart = [&](vec2 p) { return sdf::Heart(p, c, k); };
  const vec4 red{0.95f, 0.25f, 0.36f, 1.0f};
  Sticker(cv, s, heart, paint::Shade(red, 0.4f), s * 0.035f);
  cv.Fill(heart,
          paint::Vertical(paint::Tint(red, 0.3f), paint::Shade(red, 0.8f), c.y - k * 0.5f, c.y + k * 0.6f));
  const vec2 g = c + vec2(-0.2f, -0.22f) * s;
  const sdf::Frame glint(g, -0.8f);
  // The leaf is measured in its own tilted frame, centred on the heart's upper left lobe.
  cv.Fill([&](vec2 p) { return sdf::Leaf(glint(p), s * 0.09f, s * 0.045f); }, vec4(1.0f, 1.0f, 1.0f, 0.7f));
}

void IconPainter::Symbol(SdfCanvas& cv, float s, IconKind kind) {
  const vec2 c(s * 0.5f);
  auto pause = [&](vec2 p) {
    return std::min(sdf::RoundBox(p, vec2(0.35f, 0.5f) * s, vec2(0.095f, 0.3f) * s, 0.05f * s),
                    sdf::RoundBox(p, vec2(0.65f, 0.5f) * s, vec2(0.095f, 0.3f) * s, 0.05f * s));
  };
  auto play = [&](vec2 p) {
    // Subtracting 0.06 s grows the triangle and rounds its corners, so the drawn shape is larger
    // than the three points suggest.
    return sdf::Triangle(p, vec2(0.33f, 0.24f) * s, vec2(0.33f, 0.76f) * s, vec2(0.78f, 0.5f) * s) -
           0.06f * s;
  };
  auto close = [&](vec2 p) {
    return std::min(sdf::Segment(p, vec2(0.27f) * s, vec2(0.73f) * s, 0.09f * s),
                    sdf::Segment(p, vec2(0.73f, 0.27f) * s, vec2(0.27f, 0.73f) * s, 0.09f * s));
  };
  // Each tooth is measured in its own sector's frame; the frames are worked out once.
  constexpr int kTeeth = 8;
  const float step = 2.0f * sdf::kPi / kTeeth;
  const std::array<sdf::Frame, kTeeth> teeth{
      sdf::Frame(c, 0.0f),     sdf::Frame(c, step),     sdf::Frame(c, 2 * step), sdf::Frame(c, 3 * step),
      sdf::Frame(c, 4 * step), sdf::Frame(c, 5 * step), sdf::Frame(c, 6 * step), sdf::Frame(c, 7 * step)};
  auto gear = [&](vec2 p) {
    const vec2 q = p - c;
    const float a = std::atan2(q.x, -q.y);  // clockwise from the top, -pi..pi
    // Picks the nearest of the eight 45-degree sectors, so one tooth is measured per point rather
    // than eight. Adding kTeeth keeps the value positive before the remainder: straight left is
    // -90 degrees, -2 + 8 = 6.
    const int sector = static_cast<int>(std::lround(a / step + kTeeth)) % kTeeth;
    const vec2 l = teeth[static_cast<std::size_t>(sector)](p);
    // The tooth spans 0.26 s to 0.44 s from the centre, so its foot is buried in the 0.3 s disc
    // and the smooth union can round the join.
    const float tooth = sdf::RoundBox(l, vec2(0.0f, -0.35f * s), vec2(0.075f, 0.09f) * s, 0.025f * s);
    const float body = sdf::Circle(p, c, 0.3f * s);
    return sdf::Subtract(sdf::SmoothUnion(body, tooth, 0.03f * s), sdf::Circle(p, c, 0.12f * s));
  };
  auto shape = [&](vec2 p) {
    switch (kind) {
      case IconKind::Pause:
        return pause(p);
      case IconKind::Play:
        return play(p);
      case IconKind::Close:
        return close(p);
      // Stands for Gear, since Paint sends only these four kinds here.
      default:
        return gear(p);
    }
  };
  cv.Shadow(shape, vec4(0.0f, 0.0f, 0.0f, 0.4f), vec2(0.0f, s * 0.035f), s * 0.03f);
  cv.Fill([&](vec2 p) { return shape(p) - s * 0.025f; }, vec4(0.1f, 0.12f, 0.25f, 0.45f));
  const auto col = paint::Vertical(vec4(1.0f), vec4(0.86f, 0.89f, 0.96f, 1.0f), 0.2f * s, 0.8f * s);
  if (kind == IconKind::Gear) {
    cv.FillSupersampled(shape, col, cv.All(), 2);
  } else {
    cv.Fill(shape, col);
  }
}

void IconPainter::Help(SdfCanvas& cv, float s) {
  const vec2 c = vec2(0.5f, 0.46f) * s;
  const float R = s * 0.36f;
  auto bubble = [&](vec2 p) {
    const float tail =
        sdf::Triangle(p, vec2(0.26f, 0.66f) * s, vec2(0.44f, 0.76f) * s, vec2(0.16f, 0.9f) * s);
    // The smooth union rounds the corners where the tail leaves the circle; a plain min would
    // leave them sharp.
    return sdf::SmoothUnion(sdf::Circle(p, c, R), tail, s * 0.04f);
  };
  const vec4 ink{0.1f, 0.22f, 0.5f, 1.0f};
  Sticker(cv, s, bubble, ink, s * 0.035f);
  cv.Fill(bubble, paint::Vertical(vec4(1.0f), vec4(0.85f, 0.9f, 0.98f, 1.0f), c.y - R, c.y + R));
  const vec4 blue{0.18f, 0.48f, 0.95f, 1.0f};
  const vec2 hc = vec2(0.5f, 0.37f) * s;
  const float hr = s * 0.11f, t = s * 0.05f;
  const float a0 = glm::radians(-110.0f), a1 = glm::radians(150.0f);
  // Computes the point at a1 with the arc's own convention, clockwise from the top, so the stem
  // starts where the hook ends: about (0.555, 0.465) s.
  const vec2 hookEnd = hc + hr * vec2(std::sin(a1), -std::cos(a1));
  auto mark = [&](vec2 p) {
    // Arc takes the middle angle and half the span, so -110 to 150 degrees becomes 20 and 130.
    const float hook = sdf::Arc(p, hc, hr, t, 0.5f * (a0 + a1), 0.5f * (a1 - a0));
    const float stem = sdf::Segment(p, hookEnd, vec2(0.5f, 0.56f) * s, t);
    const float dot = sdf::Circle(p, vec2(0.5f, 0.68f) * s, t * 1.15f);
    return std::min({hook, stem, dot});
  };
  cv.Fill([&](vec2 p) { return mark(p - vec2(0.0f, s * 0.015f)); }, paint::Shade(blue, 0.5f));
  cv.Fill(mark, paint::Vertical(paint::Tint(blue, 0.25f), blue, 0.25f * s, 0.72f * s));
}

void IconPainter::Lock(SdfCanvas& cv, float s) {
  const vec2 sc = vec2(0.5f, 0.42f) * s;
  const float sr = s * 0.17f, st = s * 0.055f;
  // A half circle over the top with two straight legs. The legs end at 0.54 s, below the body's
  // upper edge at 0.45 s, so the body must be painted after the shackle to hide their ends.
  auto shackle = [&](vec2 p) {
    const float arc = sdf::Arc(p, sc, sr, st, 0.0f, sdf::kPi * 0.5f);
    const float legs = std::min(sdf::Segment(p, sc + vec2(-sr, 0.0f), sc + vec2(-sr, s * 0.12f), st),
                                sdf::Segment(p, sc + vec2(sr, 0.0f), sc + vec2(sr, s * 0.12f), st));
    return std::min(arc, legs);
  };
  const vec2 bc = vec2(0.5f, 0.66f) * s, bh = vec2(0.29f, 0.21f) * s;
  auto body = [&](vec2 p) { return sdf::RoundBox(p, bc, bh, s * 0.07f); };
  const vec4 ink{0.3f, 0.2f, 0.08f, 1.0f};
  Sticker(
      cv, s, [&](vec2 p) { return std::min(shackle(p), body(p)); }, ink, s * 0.035f);
  cv.Fill(shackle, paint::Vertical(vec4(0.92f, 0.93f, 0.97f, 1.0f), vec4(0.55f, 0.58f, 0.65f, 1.0f),
                                   sc.y - sr, sc.y + sr));
  const vec4 gold = SpriteFactory::kGold;
  cv.Fill(body, paint::Vertical(paint::Tint(gold, 0.4f), paint::Shade(gold, 0.8f), bc.y - bh.y, bc.y + bh.y));
  cv.Fill([&](vec2 p) { return sdf::Subtract(body(p), body(p - vec2(0.0f, s * 0.025f))); },
          vec4(1.0f, 1.0f, 1.0f, 0.55f));
  auto hole = [&](vec2 p) {
    return std::min(sdf::Circle(p, bc + vec2(0.0f, -s * 0.035f), s * 0.05f),
                    sdf::Triangle(p, bc + vec2(0.0f, -s * 0.04f), bc + vec2(-s * 0.04f, s * 0.1f),
                                  bc + vec2(s * 0.04f, s * 0.1f)));
  };
  // The light copy is painted first and slightly lower, so only a thin lower lip of it shows and
  // the keyhole looks cut into the metal.
  cv.Fill([&](vec2 p) { return hole(p - vec2(0.0f, s * 0.012f)); }, vec4(1.0f, 1.0f, 1.0f, 0.35f));
  cv.Fill(hole, vec4(0.3f, 0.18f, 0.05f, 1.0f));
}

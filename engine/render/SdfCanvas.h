// A small CPU canvas for sprites drawn in code. Shapes are given as signed distance functions
// (in pixels, negative inside); coverage comes from the distance, so every edge is
// antialiased without a multisampled buffer. Layers are composited "over" in premultiplied
// float and handed out as a straight-alpha Image.
//
//   sdf::     distance primitives and boolean operations
//   Paint::   colour sources (solid, vertical gradient)
//   SdfCanvas Fill (one layer), FillSupersampled (shapes whose distance is only a rough
//             estimate, e.g. polar-modulated gears), Shadow (soft, offset), ToImage
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/render/Image.h"

namespace wh {

namespace sdf {

constexpr float kPi = 3.14159265358979f;

inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}

// Box centred on c with half extents h and corner radius r (r <= min(h)).
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Capsule from a to b with radius r.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t) - r;
}

// Convex or concave simple polygon (exact distance).
inline float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

inline float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 v[3] = {a, b, c};
  return Polygon(p, v);
}

// Star with n points, outer radius r, one point straight up (image y grows downwards).
// `inner` is the inner radius as a fraction of r.
inline float Star(glm::vec2 p, glm::vec2 c, float r, int n, float inner) {
  const float an = kPi / static_cast<float>(n);
  glm::vec2 q = p - c;
  q.y = -q.y;
  // Angle from up, shifted by half a sector so that up lands on a point (bn = 0), not a valley.
  const float bn = std::fmod(std::atan2(q.x, q.y) + an + 2.0f * kPi, 2.0f * an) - an;
  const float len = glm::length(q);
  q = len * glm::vec2(std::cos(bn), std::abs(std::sin(bn)));
  // One arm in its own frame: from the tip (r, 0) to the inner vertex at angle an.
  const glm::vec2 tip(r, 0.0f);
  const glm::vec2 valley = inner * r * glm::vec2(std::cos(an), std::sin(an));
  const glm::vec2 e = valley - tip, w = q - tip;
  const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
  const float side = e.x * w.y - e.y * w.x;  // > 0 on the centre's side of the arm edge
  return glm::length(b) * (side > 0.0f ? -1.0f : 1.0f);
}

// Heart about 1.2 * s wide and 1.1 * s tall, centred on c, point down.
inline float Heart(glm::vec2 p, glm::vec2 c, float s) {
  glm::vec2 q = (p - c) / s;
  q.y = -q.y + 0.55f;  // the shape below lives in y-up space with its point at 0
  q.x = std::abs(q.x);
  float d;
  if (q.y + q.x > 1.0f) {
    d = glm::length(q - glm::vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
  } else {
    const float a = glm::dot(q - glm::vec2(0.0f, 1.0f), q - glm::vec2(0.0f, 1.0f));
    const float m = 0.5f * std::max(q.x + q.y, 0.0f);
    const float b = glm::dot(q - glm::vec2(m), q - glm::vec2(m));
    d = std::sqrt(std::min(a, b)) * (q.x - q.y > 0.0f ? 1.0f : -1.0f);
  }
  return d * s * 1.0f;
}

// Pointed leaf (two circular arcs meeting at both tips) along the x axis of its own frame q:
// half length hl, half width hw (hw < hl).
inline float Leaf(glm::vec2 q, float hl, float hw) {
  const float r = (hl * hl + hw * hw) / (2.0f * hw);  // radius of each arc
  const float d = r - hw;                             // arc centre's distance from the axis
  const glm::vec2 p = glm::abs(glm::vec2(q.y, q.x));  // p.y runs along the leaf
  if ((p.y - hl) * d > p.x * hl) return glm::length(p - glm::vec2(0.0f, hl));
  return glm::length(p - glm::vec2(-d, 0.0f)) - r;
}

// Pie wedge of radius r around c covering angles [a0, a1] (radians, clockwise from the top,
// a1 - a0 <= 2 pi).
inline float Wedge(glm::vec2 p, glm::vec2 c, float r, float a0, float a1) {
  const glm::vec2 q = p - c;
  const float mid = 0.5f * (a0 + a1), half = 0.5f * (a1 - a0);
  const float sm = std::sin(mid), cm = std::cos(mid);
  // Local frame: y along the wedge's middle direction, x across it.
  const glm::vec2 l(std::abs(q.x * cm + q.y * sm), q.x * sm - q.y * cm);
  const glm::vec2 cs(std::sin(half), std::cos(half));
  const float toArc = glm::length(l) - r;
  const float toEdge = glm::length(l - cs * std::clamp(glm::dot(l, cs), 0.0f, r));
  return std::max(toArc, toEdge * (cs.y * l.x - cs.x * l.y > 0.0f ? 1.0f : -1.0f));
}

// Arc of radius r and half thickness t around c with round ends, centred on direction `mid`
// (radians clockwise from the top) and spanning `half` radians to each side of it.
inline float Arc(glm::vec2 p, glm::vec2 c, float r, float t, float mid, float half) {
  const glm::vec2 q = p - c;
  const float sm = std::sin(mid), cm = std::cos(mid);
  const glm::vec2 l(std::abs(q.x * cm + q.y * sm), q.x * sm - q.y * cm);
  const glm::vec2 sc(std::sin(half), std::cos(half));
  return ((sc.y * l.x > sc.x * l.y) ? glm::length(l - sc * r) : std::abs(glm::length(l) - r)) - t;
}

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}
inline float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}
inline float Annular(float d, float halfWidth) {
  return std::abs(d) - halfWidth;
}

// A frame rotated by `angle` radians around c, sine and cosine worked out once; call it with a
// canvas point to get the point in the frame (x along the frame's rotated x axis).
struct Frame {
  glm::vec2 c;
  float ca, sa;
  Frame(glm::vec2 centre, float angle) : c(centre), ca(std::cos(angle)), sa(std::sin(angle)) {}
  glm::vec2 operator()(glm::vec2 p) const {
    const glm::vec2 q = p - c;
    return {q.x * ca + q.y * sa, -q.x * sa + q.y * ca};
  }
};

// p expressed in a frame rotated by `angle` radians around c (for drawing rotated shapes).
inline glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float angle) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  const glm::vec2 q = p - c;
  return glm::vec2(q.x * ca + q.y * sa, -q.x * sa + q.y * ca);
}

}  // namespace sdf

namespace paint {

// Straight-alpha colours, 0..1.
inline glm::vec4 Shade(glm::vec4 c, float f) {
  return {glm::clamp(glm::vec3(c) * f, 0.0f, 1.0f), c.a};
}
inline glm::vec4 Tint(glm::vec4 c, float t) {
  return {glm::mix(glm::vec3(c), glm::vec3(1.0f), t), c.a};
}
inline glm::vec4 WithAlpha(glm::vec4 c, float a) {
  return {glm::vec3(c), a};
}

inline auto Solid(glm::vec4 c) {
  return [c](glm::vec2) { return c; };
}
// Linear blend from `top` at y0 to `bottom` at y1.
inline auto Vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

}  // namespace paint

// Pixel rectangle [x0, x1) x [y0, y1) that bounds a layer; keeps small shapes on big canvases
// cheap to draw.
struct PixelBox {
  int x0, y0, x1, y1;
  static PixelBox Around(glm::vec2 c, float radius) {
    return {static_cast<int>(std::floor(c.x - radius)), static_cast<int>(std::floor(c.y - radius)),
            static_cast<int>(std::ceil(c.x + radius)) + 1, static_cast<int>(std::ceil(c.y + radius)) + 1};
  }
};

class SdfCanvas {
 public:
  SdfCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelBox All() const { return {0, 0, width_, height_}; }

  // One layer: the shape `sdf(p)` (p = pixel centre) painted with `colourAt(p)` (or one
  // colour), `softness` pixels of edge ramp (1 = crisp antialiased edge).
  template <class Sdf, class Colour>
  void Fill(const Sdf& sdf, const Colour& colourAt, PixelBox box, float softness = 1.0f) {
    const float inv = 1.0f / std::max(softness, 1e-3f);
    ForTiles(box, sdf, glm::vec2(0.0f), 0.5f * softness, [&](int x, int y, bool inside) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float cov = inside ? 1.0f : std::clamp(0.5f - sdf(p) * inv, 0.0f, 1.0f);
      if (cov > 0.0f) Over(x, y, ColourAt(colourAt, p), cov);
    });
  }
  template <class Sdf, class Colour>
  void Fill(const Sdf& sdf, const Colour& colourAt) {
    Fill(sdf, colourAt, All());
  }

  // Like Fill but averages n x n coverage samples per pixel; for shapes whose distance is
  // only trustworthy near zero.
  template <class Sdf, class Colour>
  void FillSupersampled(const Sdf& sdf, const Colour& colourAt, PixelBox box, int n = 3) {
    const float step = 1.0f / static_cast<float>(n);
    const float weight = step * step;
    ForTiles(box, sdf, glm::vec2(0.0f), 1.0f, [&](int x, int y, bool inside) {
      float cov = inside ? 1.0f : 0.0f;
      for (int sy = 0; sy < n && !inside; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          const glm::vec2 p(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step);
          cov += std::clamp(0.5f - sdf(p) * static_cast<float>(n), 0.0f, 1.0f) * weight;
        }
      }
      if (cov > 0.0f) Over(x, y, ColourAt(colourAt, glm::vec2(x + 0.5f, y + 0.5f)), cov);
    });
  }

  // A soft shadow of the shape, moved by `offset`, fading over `blur` pixels on each side of
  // the edge (a cheap stand-in for a Gaussian blur of the silhouette).
  template <class Sdf>
  void Shadow(const Sdf& sdf, glm::vec4 colour, glm::vec2 offset, float blur, PixelBox box) {
    const float b = std::max(blur, 0.5f);
    ForTiles(box, sdf, offset, b, [&](int x, int y, bool inside) {
      const float d = inside ? -b : sdf(glm::vec2(x + 0.5f, y + 0.5f) - offset);
      const float t = std::clamp((b - d) / (2.0f * b), 0.0f, 1.0f);
      const float cov = t * t * (3.0f - 2.0f * t);
      if (cov > 0.0f) Over(x, y, colour, cov);
    });
  }
  template <class Sdf>
  void Shadow(const Sdf& sdf, glm::vec4 colour, glm::vec2 offset, float blur) {
    Shadow(sdf, colour, offset, blur, All());
  }

  Image ToImage() const;

 private:
  // Visits the pixels of `box` tile by tile, skipping tiles whose centre is so far outside the
  // shape that no pixel of the tile can be touched (distance beyond the tile's half diagonal
  // plus `reach`), and telling the visitor when a tile lies so deep inside that every pixel is
  // fully covered. The 1.5 allows for distance estimates that change a little faster than true
  // distances (wavy edges, smooth unions).
  template <class Sdf, class PerPixel>
  void ForTiles(PixelBox box, const Sdf& sdf, glm::vec2 offset, float reach, const PerPixel& perPixel) {
    Clip(box);
    constexpr int kTile = 4;
    for (int ty = box.y0; ty < box.y1; ty += kTile) {
      const int ty1 = std::min(ty + kTile, box.y1);
      for (int tx = box.x0; tx < box.x1; tx += kTile) {
        const int tx1 = std::min(tx + kTile, box.x1);
        const glm::vec2 half(0.5f * (tx1 - tx), 0.5f * (ty1 - ty));
        const glm::vec2 centre(tx + half.x, ty + half.y);
        const float d = sdf(centre - offset), margin = 1.5f * glm::length(half) + reach;
        if (d > margin) continue;
        const bool inside = d < -margin;
        for (int y = ty; y < ty1; ++y) {
          for (int x = tx; x < tx1; ++x) perPixel(x, y, inside);
        }
      }
    }
  }
  template <class Colour>
  static glm::vec4 ColourAt(const Colour& c, glm::vec2 p) {
    if constexpr (std::is_convertible_v<Colour, glm::vec4>) {
      return c;
    } else {
      return c(p);
    }
  }
  static void BleedEdgeColour(Image& img);
  void Clip(PixelBox& b) const {
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, width_);
    b.y1 = std::min(b.y1, height_);
  }
  void Over(int x, int y, glm::vec4 c, float coverage) {
    glm::vec4& d = px_[static_cast<std::size_t>(y) * width_ + x];
    const float a = c.a * coverage;
    d = glm::vec4(glm::vec3(c) * a, a) + d * (1.0f - a);
  }

  int width_;
  int height_;
  std::vector<glm::vec4> px_;  // premultiplied
};

}  // namespace wh

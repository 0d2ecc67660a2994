// Axis-aligned rectangle shared by the UI and whoever draws it: (x, y) is the minimum corner,
// w and h its size. In canvas units for UI rectangles (origin at the canvas centre, y up), in
// 0..1 texture space for UV rectangles.
#pragma once
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/EnumBounds.h"

namespace wh {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + w, y + h}; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  glm::vec2 size() const { return {w, h}; }
  // Edges count as inside, so a tap on the seam between two touching buttons still lands.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const Rect&) const = default;
};

inline constexpr Rect kFullUv{0.0f, 0.0f, 1.0f, 1.0f};

// The overlap of two rectangles; an empty rectangle (w or h 0) where they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where a fill starts: for a radial fill the edge its first ray points at; a horizontal fill
// runs from the left unless the origin is Right, a vertical one from the bottom unless Top.
enum class FillOrigin { Bottom, Right, Top, Left };
template <>
struct EnumBounds<FillOrigin> {
  static constexpr FillOrigin first = FillOrigin::Bottom, last = FillOrigin::Left;
};

}  // namespace wh

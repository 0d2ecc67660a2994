// The outline generators of MeshBuilder: stars, polygons and the toy silhouettes (heart, moon,
// gear, drop, arrow, bolt, leaf, flower), each centred at the origin.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace wh {
namespace {

constexpr float kPi = 3.14159265358979f;

// Points along a circle from angle `from` to `to` (radians), both ends included.
void AddArc(Outline& out, glm::vec2 centre, float radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * i / steps;
    out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
}

// Angle on the circle (centre, radius) of the tangent point of a line through `from`; `side`
// picks which of the two tangents (+1 counter-clockwise of the centre line, -1 the other).
float TangentAngle(glm::vec2 from, glm::vec2 centre, float radius, float side) {
  const glm::vec2 d = from - centre;
  return std::atan2(d.y, d.x) + side * std::acos(std::clamp(radius / glm::length(d), -1.0f, 1.0f));
}

}  // namespace

// --- Outlines ---------------------------------------------------------------------------------

Outline MeshBuilder::Star(int points, float innerRadius, float outerRadius) {
  points = std::max(2, points);
  Outline out;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = kPi / 2 + kPi * i / points;
    out.push_back((i % 2 == 0 ? outerRadius : innerRadius) * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

Outline MeshBuilder::RegularPolygon(int sides, float radius) {
  sides = std::max(3, sides);
  Outline out;
  for (int i = 0; i < sides; ++i) {
    const float a = kPi / 2 + 2 * kPi * i / sides;
    out.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

Outline MeshBuilder::Heart(int samples) {
  // Two round lobes meeting in a notch, and straight flanks down to a blunt point: the toy
  // heart, with no needle cusp for the bevel to fold over.
  const glm::vec2 tip(0.0f, -0.55f), right(0.24f, 0.12f);
  const float radius = 0.27f;
  const float notch = std::atan2(std::sqrt(radius * radius - right.x * right.x), -right.x);
  const float flank = TangentAngle(tip, right, radius, 1.0f);
  const int steps = std::max(6, samples / 2);
  Outline half;
  AddArc(half, right, radius, flank, notch, steps);
  Outline out{tip};
  out.insert(out.end(), half.begin(), half.end() - 1);
  out.push_back({0.0f, right.y + radius * std::sin(notch)});
  for (auto it = half.rbegin() + 1; it != half.rend(); ++it) out.push_back({-it->x, it->y});
  return FitOutline(out);
}

Outline MeshBuilder::Cross(float armWidth) {
  const float a = std::clamp(armWidth, 0.05f, 0.95f) * 0.5f, e = 0.5f;
  return {{-a, -e}, {a, -e}, {a, -a}, {e, -a}, {e, a},   {a, a},
          {a, e},   {-a, e}, {-a, a}, {-e, a}, {-e, -a}, {-a, -a}};
}

Outline MeshBuilder::Crescent(float thickness, int samples) {
  // The lit part of a disc of radius 1 left over when a second disc, shifted right, covers it.
  const float r2 = 0.95f, dx = std::clamp(2.0f * thickness, 0.2f, 1.6f);
  const float x = (1 - r2 * r2 + dx * dx) / (2 * dx);
  const float y = std::sqrt(std::max(0.0f, 1 - x * x));
  const float outerFrom = std::atan2(y, x), innerFrom = std::atan2(y, x - dx);
  Outline out;
  const int half = std::max(4, samples / 2);
  for (int i = 0; i <= half; ++i) {
    const float a = outerFrom + (2 * kPi - 2 * outerFrom) * i / half;
    out.push_back({std::cos(a), std::sin(a)});
  }
  for (int i = 1; i < half; ++i) {
    const float a = 2 * kPi - innerFrom - (2 * kPi - 2 * innerFrom) * i / half;
    out.push_back({dx + r2 * std::cos(a), r2 * std::sin(a)});
  }
  return FitOutline(out);
}

Outline MeshBuilder::Gear(int teeth, float toothDepth) {
  teeth = std::max(3, teeth);
  const float outer = 0.5f, root = outer - std::clamp(toothDepth, 0.02f, 0.3f);
  const float step = 2 * kPi / teeth;
  Outline out;
  for (int t = 0; t < teeth; ++t) {
    const float a = kPi / 2 + step * t;
    const float spokes[5][2] = {{root, 0.0f}, {outer, 0.12f}, {outer, 0.38f}, {root, 0.5f}, {root, 0.75f}};
    for (const auto& s : spokes)
      out.push_back(s[0] * glm::vec2(std::cos(a + s[1] * step), std::sin(a + s[1] * step)));
  }
  return out;
}

Outline MeshBuilder::Drop(int samples) {
  // A round belly and two straight sides up to the point: down the left side, round the
  // bottom counter-clockwise, back up the right side.
  const glm::vec2 tip(0.0f, 0.5f), belly(0.0f, -0.18f);
  const float radius = 0.32f;
  Outline out{tip};
  AddArc(out, belly, radius, TangentAngle(tip, belly, radius, 1.0f),
         TangentAngle(tip, belly, radius, -1.0f) + 2 * kPi, std::max(8, samples));
  return FitOutline(out);
}

Outline MeshBuilder::Arrow() {
  return {{-0.5f, -0.12f}, {0.08f, -0.12f}, {0.08f, -0.36f}, {0.5f, 0.0f},
          {0.08f, 0.36f},  {0.08f, 0.12f},  {-0.5f, 0.12f}};
}

Outline MeshBuilder::Lightning() {
  return FitOutline({{-0.10f, 0.50f},
                     {0.25f, 0.50f},
                     {0.05f, 0.10f},
                     {0.28f, 0.10f},
                     {-0.22f, -0.50f},
                     {-0.05f, -0.05f},
                     {-0.28f, -0.05f}});
}

Outline MeshBuilder::Leaf(int samples) {
  // A lens of two arcs through the tips (0, -0.5) and (0, 0.5); the right side bulges more
  // than the left, so it reads as a leaf rather than an eye.
  const glm::vec2 rightCentre(-0.35f, 0.0f), leftCentre(0.6f, 0.0f);
  const float rightRadius = glm::length(glm::vec2(0.0f, 0.5f) - rightCentre);
  const float leftRadius = glm::length(glm::vec2(0.0f, 0.5f) - leftCentre);
  const int steps = std::max(4, samples / 2);
  const float r = std::atan2(0.5f, -rightCentre.x), l = std::atan2(0.5f, -leftCentre.x);
  Outline out;
  AddArc(out, rightCentre, rightRadius, -r, r, steps);  // bottom tip up the right side
  out.pop_back();
  AddArc(out, leftCentre, leftRadius, l, 2 * kPi - l, steps);  // top tip down the left side
  out.pop_back();
  return FitOutline(out);
}

Outline MeshBuilder::Flower(int petals, float depth) {
  petals = std::max(2, petals);
  depth = std::clamp(depth, 0.05f, 0.8f);
  const int samples = 12 * petals;
  Outline out;
  for (int i = 0; i < samples; ++i) {
    const float a = kPi / 2 + 2 * kPi * i / samples;
    const float r = 0.5f * (1 - depth + depth * std::fabs(std::cos(petals * (a - kPi / 2) / 2)));
    out.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

}  // namespace wh

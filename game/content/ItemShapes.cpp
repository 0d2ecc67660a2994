// Building blocks of the item catalogue's shapes. Sections: compounds and solids, outlines.
#include "game/content/ItemShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

using wh::LathePoint;
using wh::MeshBuilder;
using wh::MeshData;
using wh::Outline;

namespace ItemShapes {

namespace {
// A copy's mesh is fitted to about one unit, and a copy of it spans about 80 pixels of the
// 540 x 960 window; every triangle is drawn twice a frame (shadow and view). A round part with
// n sides leaves r (1 - cos(pi / n)) between its curve and its chords, so the sides a part needs
// follow from its radius on screen: at most half a pixel off, never fewer than eight
// sides, so a thin round rod stays round beside a six-sided pencil (and never more than the
// recipe asked for; counts of 8 and less are the shape itself).
constexpr float kPixelsPerUnit = 80.0f;
constexpr float kDrawnPixelError = 0.5f;
thread_local float g_pixelError = kDrawnPixelError;  // 0: the recipe's full detail
bool FullDetailWanted() {
  return g_pixelError <= 0.0f;
}
int SidesFor(float radius, int requested) {
  if (requested <= 8 || FullDetailWanted()) return requested;
  // r (1 - cos(pi / n)) <= e gives n >= pi sqrt(r / 2e) for the small angles at hand.
  const float px = std::max(radius, 0.0f) * kPixelsPerUnit;
  const int needed = static_cast<int>(std::ceil(3.14159f * std::sqrt(px / (2.0f * g_pixelError))));
  return std::clamp(needed, 8, requested);
}
// Steps along a profile: the smooth normals carry the curve between them.
int Along(int steps) {
  return steps <= 3 || FullDetailWanted() ? steps : std::max(3, (steps + 1) / 2);
}
float ProfileRadius(const std::vector<LathePoint>& profile) {
  float r = 0.0f;
  for (const LathePoint& p : profile) r = std::max(r, p.r);
  return r;
}
}  // namespace

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// --- Compounds and solids ---------------------------------------------------------------------

glm::mat4 At(glm::vec3 position, glm::vec3 degrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(degrees.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(degrees.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(degrees.z), {0, 0, 1});
  return glm::scale(m, scale);
}

glm::vec2 PaintUv(int paint) {
  return {(static_cast<float>(std::clamp(paint, 0, kPaints - 1)) + 0.5f) / kPaints, 0.5f};
}

int PaintOf(glm::vec2 uv) {
  const float slot = uv.x * kPaints - 0.5f;
  const int paint = static_cast<int>(std::lround(slot));
  if (std::fabs(slot - paint) > 1e-4f || std::fabs(uv.y - 0.5f) > 1e-4f || paint < 0 || paint >= kPaints)
    return -1;
  return paint;
}

MeshData Combine(const std::vector<Part>& parts) {
  MeshData out;
  for (const Part& p : parts) {
    MeshData painted = p.mesh;
    for (wh::Vertex& v : painted.vertices) v.uv = PaintUv(p.paint);
    MeshBuilder::Append(out, painted, p.where);
  }
  return out;
}

MeshData Combine(std::initializer_list<Part> parts) {
  return Combine(std::vector<Part>(parts));
}

glm::mat4 Between(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 y = glm::normalize(b - a);
  const glm::vec3 helper = std::fabs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y)), z = glm::cross(x, y);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0);
  m[1] = glm::vec4(y, 0);
  m[2] = glm::vec4(z, 0);
  m[3] = glm::vec4((a + b) * 0.5f, 1);
  return m;
}

std::vector<Part> Chain(const std::vector<glm::vec3>& points, float radius, std::vector<int> paints) {
  std::vector<Part> out;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const float length = glm::length(points[i + 1] - points[i]);
    // Neighbours differ in girth by a hair: where the chain runs straight, equal capsules would
    // lay one end cap exactly over the next one's.
    const float r = radius * (i % 2 ? 1.0f : 0.985f);
    out.push_back({Lean::Capsule(r, length + 2 * r, 3, 11), Between(points[i], points[i + 1]),
                   paints[i % paints.size()]});
  }
  return out;
}

MeshData Scaled(const MeshData& m, glm::vec3 scale) {
  return Combine({{m, At({}, {}, scale)}});
}

std::vector<LathePoint> Profile(std::initializer_list<Run> runs) {
  std::vector<LathePoint> out;
  for (const Run& run : runs) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      const glm::vec2 d = run[std::min(i + 1, run.size() - 1)] - run[i == 0 ? 0 : i - 1];
      glm::vec2 n = glm::normalize(glm::vec2(-d.y, d.x));  // outward: left of the way down
      // A smooth run that meets the axis level stays level there, like the pole of a ball.
      if (run[i].x <= 1e-6f && std::fabs(d.x) > std::fabs(d.y)) n = {0.0f, n.y > 0 ? 1.0f : -1.0f};
      out.push_back({run[i].x, run[i].y, n});
    }
  }
  return out;
}

MeshData Turn(std::initializer_list<Run> runs, int segments) {
  const std::vector<LathePoint> profile = Profile(runs);
  return MeshBuilder::Lathe(profile, SidesFor(ProfileRadius(profile), segments));
}

// Catmull-Rom through the control points, ends included.
Run Spline(const Run& c, int perSpan) {
  perSpan = Along(perSpan);
  Run out;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    const glm::vec2 p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1],
                    p3 = c[std::min(i + 2, c.size() - 1)];
    for (int k = 0; k < perSpan; ++k) {
      const float t = static_cast<float>(k) / perSpan, t2 = t * t, t3 = t2 * t;
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
  out.push_back(c.back());
  return out;
}

// Quarter (or any) arc of an ellipse in the profile plane, from angle a to b (0 = straight up).
Run Arc(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg, int steps) {
  steps = Along(steps);
  Run out;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * i / steps);
    out.push_back(centre + radii * glm::vec2(std::sin(a), std::cos(a)));
  }
  if (std::fabs(out.front().x) < 1e-5f) out.front().x = 0.0f;
  if (std::fabs(out.back().x) < 1e-5f) out.back().x = 0.0f;
  return out;
}

MeshData Box(glm::vec3 size, float radius) {
  return MeshBuilder::RoundedBox(size, radius, 2);
}
namespace {
// A cylinder whose rims are cut at 45 degrees: it reads as rounded at the heap's size for a
// fraction of the triangles of a true bevel.
MeshData Chamfered(float radius, float height, int segments) {
  const float h = height * 0.5f, c = std::min({0.25f * radius, 0.3f * h, 0.03f});
  return Turn({{{0, h}, {radius - c, h}},
               {{radius - c, h}, {radius, h - c}},
               {{radius, h - c}, {radius, -h + c}},
               {{radius, -h + c}, {radius - c, -h}},
               {{radius - c, -h}, {0, -h}}},
              segments);
}
}  // namespace

MeshData Rod(float radius, float length) {
  return Chamfered(radius, length, SidesFor(radius, 9));
}
MeshData Ball(float radius) {
  return Lean::Sphere(radius, 8, 17);
}
MeshData Bead(float radius) {
  return Lean::Sphere(radius, 5, 9);
}
MeshData Disc(float radius, float height) {
  return Chamfered(radius, height, SidesFor(radius, 21));
}
MeshData Ring(float major, float minor) {
  return Lean::Torus(major, minor, 19, 6);
}
MeshData Spike(float radius, float height) {
  return MeshBuilder::Cone(radius, height, SidesFor(radius, 15));
}
MeshData Pill(float radius, float length) {
  return Lean::Capsule(radius, std::max(length, 2.05f * radius), 3, 11);
}
MeshData Round(const Run& controls, int segments) {
  return Turn({Spline(controls, 2)}, segments);
}

MeshData Vessel(const Run& body, std::vector<Part> parts) {
  parts.insert(parts.begin(), {Round(body), At({})});
  return Combine(parts);
}
Part Handle(glm::vec3 at, float size, int paint) {
  return {Scaled(Lean::Torus(size, size * 0.28f, 18, 6), {1, 1.25f, 1}), At(at, {90, 0, 0}), paint};
}
Part LeafAt(glm::vec3 at, float size, float degrees, int paint) {
  return {Lean::Extrude(MeshBuilder::Leaf(16), 0.03f), At(at, {0, 0, degrees}, {size, size, 1}), paint};
}

// --- Lean builders -------------------------------------------------------------------------------

MeshData Lean::Sphere(float radius, int rings, int segments) {
  if (FullDetailWanted()) return MeshBuilder::Sphere(radius, rings, segments);
  const int around = SidesFor(radius, segments);
  return MeshBuilder::Sphere(radius, std::min(rings, std::max(3, (around + 1) / 2)), around);
}
MeshData Lean::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  return MeshBuilder::Torus(majorRadius, minorRadius, SidesFor(majorRadius + minorRadius, segments),
                            SidesFor(minorRadius, sides));
}
MeshData Lean::Capsule(float radius, float height, int rings, int segments) {
  if (FullDetailWanted()) return MeshBuilder::Capsule(radius, height, rings, segments);
  const int around = SidesFor(radius, segments);
  return MeshBuilder::Capsule(radius, height, std::min(rings, std::max(2, around / 4)), around);
}
MeshData Lean::Lathe(const std::vector<LathePoint>& profile, int segments, bool faceted) {
  return MeshBuilder::Lathe(profile, faceted ? segments : SidesFor(ProfileRadius(profile), segments),
                            faceted);
}
MeshData Lean::Extrude(const Outline& outline, float depth, float bevel, int bevelSteps) {
  // The bevels are a pixel or two wide on screen: one chamfer reads as the rounded edge.
  return MeshBuilder::Extrude(outline, depth, bevel, FullDetailWanted() ? bevelSteps : std::min(bevelSteps, 1));
}

DetailScope::DetailScope(float pixelError) : was_(g_pixelError) {
  g_pixelError = std::max(pixelError, 0.0f);
}
DetailScope::~DetailScope() {
  g_pixelError = was_;
}

// --- Outlines only items use --------------------------------------------------------------------

Outline Fit(Outline o) {
  return MeshBuilder::FitOutline(std::move(o));
}

Outline ArcPoints(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg, int steps) {
  Outline out;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * i / steps);
    out.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

namespace {
Outline Join(std::initializer_list<Outline> pieces) {
  Outline out;
  for (const Outline& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return Fit(out);
}
}  // namespace

Outline Key() {
  const float s = glm::degrees(std::asin(0.07f / 0.22f));
  return Join({{{0.5f, 0.07f}},
               ArcPoints({-0.28f, 0}, {0.22f, 0.22f}, s, 360 - s, 24),
               {{0.2f, -0.07f},
                {0.2f, -0.22f},
                {0.29f, -0.22f},
                {0.29f, -0.07f},
                {0.36f, -0.07f},
                {0.36f, -0.17f},
                {0.45f, -0.17f},
                {0.45f, -0.07f},
                {0.5f, -0.07f}}});
}
Outline Cloud() {
  Outline o;
  for (int i = 0; i < 72; ++i) {
    const float a = 2 * kPi * i / 72;
    const float r = 0.36f + 0.07f * std::fabs(std::cos(2.5f * a));
    o.push_back({0.9f * r * std::cos(a), std::max(r * std::sin(a), -0.22f)});
  }
  return Fit(o);
}
}  // namespace ItemShapes

// Procedural meshes. Sections: shared bits, rounded box, lathe and its solids, extrusion,
// triangulation, helpers. The outline generators are in MeshBuilderOutlines.cpp.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wh {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-6f;

std::uint32_t VertexCount(const MeshData& m) {
  return static_cast<std::uint32_t>(m.vertices.size());
}

void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

float Cross2(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float len = glm::length(v);
  return len > kEps ? v / len : fallback;
}

// The grid coordinates along one axis of a rounded box: the flat middle span plus `steps`
// rows on each rounded band, spaced by tan so that the rows fall at even angles of the arc.
std::vector<float> BoxAxisGrid(float half, float inner, float radius, int steps) {
  std::vector<float> positive;
  if (inner > kEps) positive.push_back(inner);
  for (int k = 1; k <= steps; ++k) positive.push_back(inner + radius * std::tan(kPi / 4.0f * k / steps));
  if (positive.empty() || positive.back() != half) {
    if (!positive.empty() && std::fabs(positive.back() - half) < 1e-5f)
      positive.back() = half;
    else
      positive.push_back(half);
  }
  std::vector<float> grid;
  for (auto it = positive.rbegin(); it != positive.rend(); ++it) grid.push_back(-*it);
  if (inner <= kEps) grid.push_back(0.0f);
  grid.insert(grid.end(), positive.begin(), positive.end());
  return grid;
}

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
  const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// An inset outline is usable when no edge turned around and no two edges cross; tight curves
// and cusps fold over once the inset passes their radius.
bool InsetIsClean(const Outline& poly, const Outline& inset) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    if (glm::dot(poly[j] - poly[i], inset[j] - inset[i]) <= 0) return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = i + 2; k < n; ++k) {
      if (i == 0 && k == n - 1) continue;
      if (SegmentsCross(inset[i], inset[(i + 1) % n], inset[k], inset[(k + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace

// --- Rounded box ----------------------------------------------------------------------------

MeshData MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments) {
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(kEps));
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const glm::vec3 inner = half - glm::vec3(radius);
  const int steps = radius > kEps ? std::max(1, (segments + 1) / 2) : 0;
  const std::array<std::vector<float>, 3> grid = {BoxAxisGrid(half.x, inner.x, radius, steps),
                                                  BoxAxisGrid(half.y, inner.y, radius, steps),
                                                  BoxAxisGrid(half.z, inner.z, radius, steps)};
  // normal axis, sign, U axis, U sign, V axis, V sign; U x V = normal. The front and back faces
  // keep V = +Y so the glyph stands upright; U = -X on the back reads left to right from behind.
  struct Face {
    int a;
    float s;
    int u;
    float su;
    int v;
    float sv;
    bool glyph;
  };
  const Face faces[6] = {{2, 1, 0, 1, 1, 1, true},   {2, -1, 0, -1, 1, 1, true}, {0, 1, 2, -1, 1, 1, false},
                         {0, -1, 2, 1, 1, 1, false}, {1, 1, 0, 1, 2, -1, false}, {1, -1, 0, 1, 2, 1, false}};
  MeshData mesh;
  for (const Face& f : faces) {
    const auto& gu = grid[f.u];
    const auto& gv = grid[f.v];
    const std::uint32_t base = VertexCount(mesh);
    glm::vec3 faceNormal(0.0f);
    faceNormal[f.a] = f.s;
    for (std::size_t j = 0; j < gv.size(); ++j) {
      for (std::size_t i = 0; i < gu.size(); ++i) {
        glm::vec3 p;
        p[f.a] = f.s * half[f.a];
        p[f.u] = f.su * gu[i];
        p[f.v] = f.sv * gv[j];
        const glm::vec3 q = glm::clamp(p, -inner, inner);
        const glm::vec3 n = SafeNormalize(p - q, faceNormal);
        // Along U and V the grid runs in the face's own reading direction, so (gu + half)
        // measures from the viewer's left and from the bottom.
        glm::vec2 uv((gu[i] + half[f.u]) / (2.0f * half[f.u]),
                     1.0f - (gv[j] + half[f.v]) / (2.0f * half[f.v]));
        if (!f.glyph) uv *= 1.0f / 16.0f;
        mesh.vertices.push_back({q + n * radius, n, uv});
      }
    }
    const auto cols = static_cast<std::uint32_t>(gu.size());
    for (std::uint32_t j = 0; j + 1 < gv.size(); ++j) {
      for (std::uint32_t i = 0; i + 1 < cols; ++i) {
        const std::uint32_t a = base + j * cols + i;
        AddTriangle(mesh, a, a + 1, a + cols + 1);
        AddTriangle(mesh, a, a + cols + 1, a + cols);
      }
    }
  }
  ComputeBounds(mesh);
  return mesh;
}

// --- Lathe and the solids of revolution ---------------------------------------------------------

MeshData MeshBuilder::Lathe(const std::vector<LathePoint>& profile, int segments, bool faceted) {
  segments = std::max(3, segments);
  // Split the profile into smooth parts at creases; drop repeated points.
  std::vector<std::vector<LathePoint>> parts;
  float totalLength = 0.0f;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    LathePoint p = profile[i];
    p.r = std::max(0.0f, p.r);
    const float nl = glm::length(p.normal);
    p.normal = nl > kEps ? p.normal / nl : glm::vec2(1.0f, 0.0f);
    if (parts.empty()) {
      parts.push_back({p});
      continue;
    }
    const LathePoint& last = parts.back().back();
    const float step = glm::length(glm::vec2(p.r - last.r, p.y - last.y));
    if (step < kEps) {
      if (glm::dot(p.normal, last.normal) < 0.9999f) parts.push_back({p});
      continue;
    }
    totalLength += step;
    parts.back().push_back(p);
  }
  MeshData mesh;
  const auto seg = static_cast<std::uint32_t>(segments);
  auto angle = [&](float j) { return 2.0f * kPi * j / segments; };
  // Positions use j % seg so the seam column matches the first one exactly.
  auto place = [&](const LathePoint& p, float j) {
    const float phi = angle(std::fmod(j, static_cast<float>(segments)));
    return glm::vec3(p.r * std::sin(phi), p.y, p.r * std::cos(phi));
  };
  auto turn = [&](glm::vec2 n, float j) {
    const float phi = angle(j);
    return glm::normalize(glm::vec3(n.x * std::sin(phi), n.y, n.x * std::cos(phi)));
  };
  float travelled = 0.0f;
  for (const auto& part : parts) {
    // Ring k of the part: seg + 1 vertices (the last repeats the first for the UV seam), or
    // seg vertices on the axis, one per cell at its middle angle so each keeps its own normal.
    std::vector<std::uint32_t> ringStart;
    std::vector<float> ringV;
    for (std::size_t k = 0; k < part.size(); ++k) {
      if (k > 0) travelled += glm::length(glm::vec2(part[k].r - part[k - 1].r, part[k].y - part[k - 1].y));
      ringV.push_back(totalLength > 0 ? travelled / totalLength : 0.0f);
      ringStart.push_back(VertexCount(mesh));
      if (faceted) continue;
      const LathePoint& p = part[k];
      const bool axis = p.r <= kEps;
      for (std::uint32_t j = 0; j < seg + (axis ? 0 : 1); ++j) {
        const float jj = axis ? j + 0.5f : static_cast<float>(j);
        mesh.vertices.push_back({place(p, jj), turn(p.normal, jj), {jj / segments, ringV.back()}});
      }
    }
    for (std::size_t k = 0; k + 1 < part.size(); ++k) {
      const LathePoint& a = part[k];
      const LathePoint& b = part[k + 1];
      const bool aAxis = a.r <= kEps, bAxis = b.r <= kEps;
      if (aAxis && bAxis) continue;
      for (std::uint32_t j = 0; j < seg; ++j) {
        // Cell corners: a above, b below, at columns j and j + 1; an axis point is one corner.
        if (!faceted) {
          const std::uint32_t a0 = ringStart[k] + j, b0 = ringStart[k + 1] + j;
          if (aAxis)
            AddTriangle(mesh, a0, b0, b0 + 1);
          else if (bAxis)
            AddTriangle(mesh, a0, b0, a0 + 1);
          else
            AddTriangle(mesh, a0, b0, a0 + 1), AddTriangle(mesh, a0 + 1, b0, b0 + 1);
          continue;
        }
        std::vector<glm::vec3> cell;
        if (aAxis)
          cell = {place(a, j), place(b, j), place(b, j + 1.0f)};
        else if (bAxis)
          cell = {place(a, j), place(b, j), place(a, j + 1.0f)};
        else
          cell = {place(a, j), place(b, j), place(a, j + 1.0f), place(b, j + 1.0f)};
        const glm::vec3 fn =
            SafeNormalize(glm::cross(cell[1] - cell[0], cell[2] - cell[0]), turn(a.normal, j + 0.5f));
        const std::uint32_t base = VertexCount(mesh);
        const float u0 = static_cast<float>(j) / segments, u1 = (j + 1.0f) / segments;
        const glm::vec2 uvs[4] = {
            {u0, ringV[k]}, {u0, ringV[k + 1]}, {u1, aAxis ? ringV[k + 1] : ringV[k]}, {u1, ringV[k + 1]}};
        for (std::size_t c = 0; c < cell.size(); ++c) mesh.vertices.push_back({cell[c], fn, uvs[c]});
        AddTriangle(mesh, base, base + 1, base + 2);
        if (cell.size() == 4) AddTriangle(mesh, base + 2, base + 1, base + 3);
      }
    }
  }
  ComputeBounds(mesh);
  return mesh;
}

MeshData MeshBuilder::Sphere(float radius, int rings, int segments) {
  rings = std::max(2, rings);
  std::vector<LathePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = kPi * i / rings;
    const float s = (i == 0 || i == rings) ? 0.0f : std::sin(t);
    profile.push_back({radius * s, radius * std::cos(t), {s, std::cos(t)}});
  }
  return Lathe(profile, segments);
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments, float bevel) {
  const float h = height * 0.5f;
  bevel = std::clamp(bevel, 0.0f, std::min(radius, h));
  std::vector<LathePoint> p;
  p.push_back({0.0f, h, {0, 1}});
  if (bevel <= kEps) {
    p.insert(p.end(),
             {{radius, h, {0, 1}}, {radius, h, {1, 0}}, {radius, -h, {1, 0}}, {radius, -h, {0, -1}}});
  } else {
    const int steps = 4;
    for (int k = 0; k <= steps; ++k) {
      const float a = kPi / 2 * k / steps;
      p.push_back({radius - bevel + bevel * std::sin(a),
                   h - bevel + bevel * std::cos(a),
                   {std::sin(a), std::cos(a)}});
    }
    for (int k = 0; k <= steps; ++k) {
      const float a = kPi / 2 + kPi / 2 * k / steps;
      p.push_back({radius - bevel + bevel * std::sin(a),
                   -h + bevel + bevel * std::cos(a),
                   {std::sin(a), std::cos(a)}});
    }
  }
  p.push_back({0.0f, -h, {0, -1}});
  return Lathe(p, segments);
}

MeshData MeshBuilder::Cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const glm::vec2 side = glm::normalize(glm::vec2(height, radius));
  return Lathe({{0.0f, h, side}, {radius, -h, side}, {radius, -h, {0, -1}}, {0.0f, -h, {0, -1}}}, segments);
}

MeshData MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  sides = std::max(3, sides);
  std::vector<LathePoint> profile;
  for (int k = 0; k <= sides; ++k) {
    const float t = 2.0f * kPi * static_cast<float>(k % sides) / sides;
    profile.push_back(
        {majorRadius + minorRadius * std::cos(t), -minorRadius * std::sin(t), {std::cos(t), -std::sin(t)}});
  }
  return Lathe(profile, segments);
}

MeshData MeshBuilder::Capsule(float radius, float height, int rings, int segments) {
  const float c = std::max(0.0f, height * 0.5f - radius);
  rings = std::max(1, rings);
  std::vector<LathePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = kPi / 2 * i / rings;
    const float s = i == 0 ? 0.0f : std::sin(t);
    profile.push_back({radius * s, c + radius * std::cos(t), {s, std::cos(t)}});
  }
  for (int i = 0; i <= rings; ++i) {
    const float t = kPi / 2 + kPi / 2 * i / rings;
    const float s = i == rings ? 0.0f : std::sin(t);
    profile.push_back({radius * s, -c + radius * std::cos(t), {s, std::cos(t)}});
  }
  return Lathe(profile, segments);
}

// --- Extrusion ------------------------------------------------------------------------------------

MeshData MeshBuilder::Extrude(const Outline& outline, float depth, float bevel, int bevelSteps) {
  Outline poly;
  for (glm::vec2 p : outline) {
    if (poly.empty() || glm::length(p - poly.back()) > kEps) poly.push_back(p);
  }
  while (poly.size() > 1 && glm::length(poly.front() - poly.back()) <= kEps) poly.pop_back();
  if (poly.size() < 3 || std::fabs(SignedArea(poly)) < kEps) return {};
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  const std::size_t n = poly.size();

  // Outward normal of edge i (from point i to i + 1); for a counter-clockwise outline it is the
  // travel direction turned clockwise.
  std::vector<glm::vec2> edgeNormal(n), smoothNormal(n), miter(n);
  std::vector<bool> smooth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 d = glm::normalize(poly[(i + 1) % n] - poly[i]);
    edgeNormal[i] = {d.y, -d.x};
  }
  const float smoothCos = std::cos(25.0f * kPi / 180.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = edgeNormal[(i + n - 1) % n], b = edgeNormal[i];
    const float c = glm::dot(a, b);
    smooth[i] = c > smoothCos;
    smoothNormal[i] = glm::length(a + b) > kEps ? glm::normalize(a + b) : b;
    // The inset of a corner moves along the bisector far enough to keep both edges at the
    // bevel distance; needle-sharp tips are capped so the cap does not flip over.
    glm::vec2 m = (a + b) / std::max(1.0f + c, 0.05f);
    const float ml = glm::length(m);
    if (ml > 3.0f) m *= 3.0f / ml;
    miter[i] = m;
  }

  struct Ring {
    float inset, z, side, up;
  };
  std::vector<Ring> rings;
  const float h = depth * 0.5f;
  bevel = std::clamp(bevel, 0.0f, h);
  // Shrink the bevel until the inset cap is a clean outline, so a cusp costs roundness, not a
  // broken mesh.
  for (Outline trial(n); bevel > 1e-4f; bevel *= 0.5f) {
    for (std::size_t i = 0; i < n; ++i) trial[i] = poly[i] - bevel * miter[i];
    if (InsetIsClean(poly, trial)) break;
  }
  if (bevel <= 1e-4f) bevel = 0.0f;
  if (bevel <= kEps) {
    rings = {{0, h, 1, 0}, {0, -h, 1, 0}};
  } else {
    bevelSteps = std::max(1, bevelSteps);
    for (int k = 0; k <= bevelSteps; ++k) {
      const float a = kPi / 2 * (1.0f - static_cast<float>(k) / bevelSteps);
      rings.push_back({bevel * (1 - std::cos(a)), h - bevel + bevel * std::sin(a), std::cos(a), std::sin(a)});
    }
    for (int k = (h - bevel > kEps ? 0 : 1); k <= bevelSteps; ++k) {
      const float a = -kPi / 2 * static_cast<float>(k) / bevelSteps;
      rings.push_back(
          {bevel * (1 - std::cos(a)), -h + bevel + bevel * std::sin(a), std::cos(a), std::sin(a)});
    }
    rings.front().inset = rings.back().inset = bevel;
  }

  MeshData mesh;
  glm::vec2 lo = poly[0], hi = poly[0];
  for (glm::vec2 p : poly) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(kEps));
  auto at = [&](std::size_t i, const Ring& r) {
    const glm::vec2 p = poly[i] - r.inset * miter[i];
    return glm::vec3(p, r.z);
  };
  // The caps are the inset outline, triangulated on its own: a sliver of the outline's
  // triangulation can turn over once its corners move in.
  Outline inset(n);
  for (std::size_t i = 0; i < n; ++i) inset[i] = glm::vec2(at(i, rings.front()));
  const std::vector<std::uint32_t> caps = Triangulate(inset);
  for (int side = 0; side < 2; ++side) {
    const Ring& r = side == 0 ? rings.front() : rings.back();
    const glm::vec3 normal(0.0f, 0.0f, side == 0 ? 1.0f : -1.0f);
    const std::uint32_t base = VertexCount(mesh);
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 p = at(i, r);
      mesh.vertices.push_back({p, normal, (glm::vec2(p) - lo) / span});
    }
    for (std::size_t t = 0; t + 2 < caps.size(); t += 3) {
      if (side == 0)
        AddTriangle(mesh, base + caps[t], base + caps[t + 1], base + caps[t + 2]);
      else
        AddTriangle(mesh, base + caps[t], base + caps[t + 2], base + caps[t + 1]);
    }
  }
  float perimeter = 0.0f;
  for (std::size_t i = 0; i < n; ++i) perimeter += glm::length(poly[(i + 1) % n] - poly[i]);
  float along = 0.0f;
  for (std::size_t e = 0; e < n; ++e) {
    const std::size_t i0 = e, i1 = (e + 1) % n;
    const glm::vec2 n0 = smooth[i0] ? smoothNormal[i0] : edgeNormal[e];
    const glm::vec2 n1 = smooth[i1] ? smoothNormal[i1] : edgeNormal[e];
    const float u0 = along / perimeter;
    along += glm::length(poly[i1] - poly[i0]);
    const float u1 = along / perimeter;
    const std::uint32_t base = VertexCount(mesh);
    for (std::size_t k = 0; k < rings.size(); ++k) {
      const Ring& r = rings[k];
      const float v = static_cast<float>(k) / (rings.size() - 1);
      mesh.vertices.push_back({at(i0, r), glm::normalize(glm::vec3(n0 * r.side, r.up)), {u0, v}});
      mesh.vertices.push_back({at(i1, r), glm::normalize(glm::vec3(n1 * r.side, r.up)), {u1, v}});
    }
    for (std::uint32_t k = 0; k + 1 < rings.size(); ++k) {
      const std::uint32_t a = base + 2 * k, b = a + 1, c = a + 3, d = a + 2;
      AddTriangle(mesh, a, c, b);
      AddTriangle(mesh, a, d, c);
    }
  }
  ComputeBounds(mesh);
  return mesh;
}

// --- Triangulation -------------------------------------------------------------------------------

float MeshBuilder::SignedArea(const Outline& polygon) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    twice += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
  return twice * 0.5f;
}

std::vector<std::uint32_t> MeshBuilder::Triangulate(const Outline& polygon) {
  std::vector<std::uint32_t> out;
  const std::size_t n = polygon.size();
  if (n < 3) return out;
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(i);
  if (SignedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());
  // Tolerance scaled to the outline so tiny and huge outlines behave alike.
  glm::vec2 lo = polygon[0], hi = polygon[0];
  for (glm::vec2 p : polygon) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const float scale = std::max(hi.x - lo.x, hi.y - lo.y);
  const float eps = 1e-7f * scale * scale;

  auto turn = [&](std::size_t k) {
    const std::size_t m = ring.size();
    const glm::vec2 a = polygon[ring[(k + m - 1) % m]], b = polygon[ring[k]], c = polygon[ring[(k + 1) % m]];
    return Cross2(b - a, c - b);
  };
  auto isEar = [&](std::size_t k) {
    const std::size_t m = ring.size();
    const std::uint32_t ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
    if (turn(k) <= eps) return false;
    const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
    for (std::size_t j = 0; j < m; ++j) {
      const std::uint32_t ip = ring[j];
      if (ip == ia || ip == ib || ip == ic) continue;
      const glm::vec2 p = polygon[ip];
      if (p == a || p == b || p == c) continue;
      // Inclusive with a margin, so a point on (or rounded just off) the ear's new edge blocks
      // it too; otherwise a run of collinear points can be left over as a zero-area triangle.
      if (Cross2(b - a, p - a) >= -eps && Cross2(c - b, p - b) >= -eps && Cross2(a - c, p - c) >= -eps)
        return false;
    }
    return true;
  };
  std::size_t k = 0;
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    std::size_t tried = 0;
    while (tried < m && !isEar(k % m)) ++k, ++tried;
    if (tried == m) {
      // No clean ear: the rest is degenerate (collinear runs, touching points). Clip the most
      // convex corner so the count stays size - 2 and the walk always ends.
      std::size_t best = 0;
      for (std::size_t j = 1; j < m; ++j)
        if (turn(j) > turn(best)) best = j;
      k = best;
    }
    k %= m;
    out.insert(out.end(), {ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
    // Step back one so the neighbour that just became convex is tried first.
    k = (k + ring.size() - 1) % ring.size();
  }
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

// --- Helpers ---------------------------------------------------------------------------------

void MeshBuilder::Append(MeshData& into, const MeshData& part, const glm::mat4& transform) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  const std::uint32_t base = VertexCount(into);
  for (const Vertex& v : part.vertices) {
    into.vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                             SafeNormalize(normalMatrix * v.normal, v.normal), v.uv});
  }
  for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t a = base + part.indices[t], b = base + part.indices[t + 1],
                        c = base + part.indices[t + 2];
    if (mirrored)
      AddTriangle(into, a, c, b);
    else
      AddTriangle(into, a, b, c);
  }
  ComputeBounds(into);
}

void MeshBuilder::ComputeBounds(MeshData& mesh) {
  if (mesh.vertices.empty()) {
    mesh.boundsMin = mesh.boundsMax = glm::vec3(0.0f);
    return;
  }
  mesh.boundsMin = mesh.boundsMax = mesh.vertices[0].position;
  for (const Vertex& v : mesh.vertices) {
    mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
    mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
  }
}

void MeshBuilder::FitToCube(MeshData& mesh, float extent) {
  ComputeBounds(mesh);
  const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
  const float largest = std::max({size.x, size.y, size.z});
  if (largest <= kEps) return;
  const glm::vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  const float s = extent / largest;
  for (Vertex& v : mesh.vertices) v.position = (v.position - centre) * s;
  ComputeBounds(mesh);
}

Outline MeshBuilder::FitOutline(Outline outline, float extent) {
  if (outline.empty()) return outline;
  glm::vec2 lo = outline[0], hi = outline[0];
  for (glm::vec2 p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const float largest = std::max(hi.x - lo.x, hi.y - lo.y);
  if (largest <= kEps) return outline;
  const glm::vec2 centre = (lo + hi) * 0.5f;
  for (glm::vec2& p : outline) p = (p - centre) * (extent / largest);
  return outline;
}

}  // namespace wh

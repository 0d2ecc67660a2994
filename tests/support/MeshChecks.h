// Checks shared by the tests of procedural meshes (engine builders and the game's catalogue).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/MeshData.h"

namespace wh {

// Indices in range, whole triangles, unit normals, no zero-area triangles, each triangle facing
// the way its vertex normals say (catches reversed winding), and bounds that match the vertices.
inline void ExpectValidMesh(const MeshData& m) {
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_FALSE(m.vertices.empty());
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  glm::vec3 lo = m.vertices[0].position, hi = lo;
  for (const Vertex& v : m.vertices) {
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int a = 0; a < 3; ++a) {
    ASSERT_FLOAT_EQ(m.boundsMin[a], lo[a]) << "axis " << a;
    ASSERT_FLOAT_EQ(m.boundsMax[a], hi[a]) << "axis " << a;
  }
  const float scale = glm::length(hi - lo);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& c = m.vertices[m.indices[t + 2]];
    const glm::vec3 cr = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(cr), 1e-9f * scale * scale) << "degenerate triangle " << t / 3;
    const glm::vec3 fn = glm::normalize(cr);
    for (const Vertex* v : {&a, &b, &c}) {
      ASSERT_GT(glm::dot(fn, v->normal), 0.0f) << "triangle " << t / 3 << " faces against its normals";
    }
  }
}

// Enclosed volume by the divergence theorem; positive when the surface faces out.
inline float SignedVolume(const MeshData& m) {
  double v = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                     c = m.vertices[m.indices[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Closed and consistently wound: after welding equal positions, every edge is used once in
// each direction, i.e. by exactly two triangles that agree on which side is out.
inline void ExpectClosed(const MeshData& m) {
  constexpr float kWeld = 1e-5f;
  std::map<std::tuple<long, long, long>, std::vector<std::uint32_t>> cells;
  std::vector<std::uint32_t> welded(m.vertices.size());
  std::vector<glm::vec3> reps;
  for (std::size_t i = 0; i < m.vertices.size(); ++i) {
    const glm::vec3 p = m.vertices[i].position;
    const long cx = std::lround(p.x / (4 * kWeld)), cy = std::lround(p.y / (4 * kWeld)),
               cz = std::lround(p.z / (4 * kWeld));
    std::int64_t found = -1;
    for (long dx = -1; dx <= 1 && found < 0; ++dx)
      for (long dy = -1; dy <= 1 && found < 0; ++dy)
        for (long dz = -1; dz <= 1 && found < 0; ++dz) {
          auto it = cells.find({cx + dx, cy + dy, cz + dz});
          if (it == cells.end()) continue;
          for (std::uint32_t r : it->second)
            if (glm::length(reps[r] - p) < kWeld) found = r;
        }
    if (found < 0) {
      found = static_cast<std::int64_t>(reps.size());
      reps.push_back(p);
      cells[{cx, cy, cz}].push_back(static_cast<std::uint32_t>(found));
    }
    welded[i] = static_cast<std::uint32_t>(found);
  }
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const std::uint32_t a = welded[m.indices[t + e]], b = welded[m.indices[t + (e + 1) % 3]];
      ASSERT_NE(a, b) << "triangle " << t / 3 << " collapses when equal positions are welded";
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    const int backCount = back == directed.end() ? 0 : back->second;
    ASSERT_TRUE(count == 1 && backCount == 1)
        << "edge (" << reps[edge.first].x << "," << reps[edge.first].y << "," << reps[edge.first].z
        << ") -> (" << reps[edge.second].x << "," << reps[edge.second].y << "," << reps[edge.second].z
        << ") used " << count << " times forward and " << backCount << " back";
  }
}

}  // namespace wh

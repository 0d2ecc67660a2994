// CPU-side mesh: what the procedural mesh builders make and the renderer uploads.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace wh {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// What a depth-only pass draws: each distinct position once and the triangles over them (see
// GpuMesh::WeldPositions). About a third of the bytes of the mesh it is welded from.
struct DepthMesh {
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  // A coarser stand-in that depth-only passes (the shadow map) draw instead, in the same space;
  // none: they draw the mesh itself.
  std::shared_ptr<const DepthMesh> caster;
};

}  // namespace wh

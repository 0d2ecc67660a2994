// A mesh on the GPU: one vertex array with the mesh's own vertices and indices, plus the
// per-instance attributes read from the renderer's shared instance buffer.
//
// Vertex attribute locations (all mesh shaders agree on them):
//   0 position, 1 normal, 2 uv, 3 smooth normal (for outline hulls),
//   4..7 instance model matrix columns, 8 instance colour, 9 instance params.
#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/MeshData.h"

namespace wh {

// What every mesh instance carries: 96 bytes, laid out as the instance attributes above.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
  glm::vec4 params{0.0f};  // roughness, specular, emissive, outline width in pixels
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;

  void Upload(const MeshData& mesh);
  // Binds the vertex array and points its instance attributes at `firstInstance` in `buffer`.
  // GL 3.3 has no base-instance draw, so each batch re-points the attributes instead.
  void Bind(GLuint instanceBuffer, std::size_t firstInstance) const;
  // Draws `count` instances of the whole mesh; the vertex array must be bound.
  void DrawInstanced(int count) const;

  int indexCount() const { return indexCount_; }
  int triangleCount() const { return indexCount_ / 3; }

  // Per vertex, the average normal of all vertices at the same position: hard-edged meshes
  // split their corners into one vertex per face, and pushing those apart along their face
  // normals would tear the outline hull open at every corner.
  static std::vector<glm::vec3> SmoothNormals(const MeshData& mesh);

 private:
  void Release();

  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  int indexCount_ = 0;
};

}  // namespace wh

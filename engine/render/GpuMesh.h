// A mesh on the GPU: one vertex array with the mesh's own vertices and indices, plus the
// per-instance attributes read from the renderer's shared instance buffer.
//
// Vertex attribute locations (all mesh shaders agree on them):
//   0 position, 1 normal, 2 uv, 3 smooth normal (for outline hulls),
//   4..7 instance model matrix columns, 8 instance colour, 9 instance params.
#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/MeshData.h"

namespace wh {

// What every mesh instance carries: 96 bytes, laid out as the instance attributes above.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};  // lit copies: linear rgb; outlines: as given; straight alpha
  glm::vec4 params{0.0f};  // roughness, specular, emissive; then the lit highlight's exponent, or
                           // the outline width in pixels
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
  // `depthOnly` binds the mesh's positions alone (see WeldPositions), for passes that write
  // depth and nothing else.
  void Bind(GLuint instanceBuffer, std::size_t firstInstance, bool depthOnly = false) const;
  // Draws `count` instances of the whole mesh; the vertex array bound with the same
  // `depthOnly` must be bound.
  void DrawInstanced(int count, bool depthOnly = false) const;

  int indexCount() const { return indexCount_; }
  int triangleCount(bool depthOnly = false) const { return (depthOnly ? depthIndexCount_ : indexCount_) / 3; }

  // Per vertex, the average normal of all vertices at the same position: hard-edged meshes
  // split their corners into one vertex per face, and pushing those apart along their face
  // normals would tear the outline hull open at every corner.
  static std::vector<glm::vec3> SmoothNormals(const MeshData& mesh);

  // The mesh's triangles over its distinct positions. A hard edge or a texture seam splits a
  // position into one vertex per face; a depth pass needs none of that, and shading each
  // position once instead of once per face saves most of its vertex work. Triangles that
  // collapse when their corners are joined are left out.
  static void WeldPositions(const MeshData& mesh, std::vector<glm::vec3>& positions,
                            std::vector<std::uint32_t>& indices);
  static DepthMesh Welded(const MeshData& mesh);

 private:
  void Release();

  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  int indexCount_ = 0;
  GLuint depthVao_ = 0;
  GLuint depthVbo_ = 0;
  GLuint depthIbo_ = 0;
  int depthIndexCount_ = 0;
};

}  // namespace wh

#include "engine/render/GpuMesh.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/render/GlCheck.h"

namespace wh {
namespace {

struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec3 smoothNormal;
};

std::uint64_t PositionKey(const glm::vec3& p) {
  // A 1e-4 grid joins positions that differ only by rounding in the mesh builder.
  auto q = [](float v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 1e4f)) & 0x1FFFFF);
  };
  return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
}

}  // namespace

GpuMesh::~GpuMesh() {
  Release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    Release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ibo_ = std::exchange(other.ibo_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
  }
  return *this;
}

void GpuMesh::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  indexCount_ = 0;
}

std::vector<glm::vec3> GpuMesh::SmoothNormals(const MeshData& mesh) {
  std::unordered_map<std::uint64_t, glm::vec3> sums;
  sums.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) sums[PositionKey(v.position)] += v.normal;
  std::vector<glm::vec3> out;
  out.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    glm::vec3 s = sums[PositionKey(v.position)];
    float len = glm::length(s);
    // Opposite normals at one position (a paper-thin wall) cancel out; keep the vertex's own.
    out.push_back(len > 1e-4f ? s / len : v.normal);
  }
  return out;
}

void GpuMesh::Upload(const MeshData& mesh) {
  Release();
  std::vector<glm::vec3> smooth = SmoothNormals(mesh);
  std::vector<PackedVertex> packed(mesh.vertices.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    // Mesh UVs count v down from the image's top row (MeshBuilder's convention) while textures
    // are stored bottom row first, so v turns over here, once, instead of in every fragment.
    packed[i] = {v.position, v.normal, glm::vec2(v.uv.x, 1.0f - v.uv.y), smooth[i]};
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(PackedVertex);
  auto attrib = [stride](GLuint loc, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(PackedVertex, position));
  attrib(1, 3, offsetof(PackedVertex, normal));
  attrib(2, 2, offsetof(PackedVertex, uv));
  attrib(3, 3, offsetof(PackedVertex, smoothNormal));
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(mesh.indices.size());
  WH_GL_CHECK("mesh upload");
}

void GpuMesh::Bind(GLuint instanceBuffer, std::size_t firstInstance) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  const std::size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(
        4 + c, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, colour)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
}

void GpuMesh::DrawInstanced(int count) const {
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace wh

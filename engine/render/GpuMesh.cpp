/*
 * Turns a CPU mesh into two sets of GL buffers, one with full vertices for shaded drawing and one
 * with welded positions for depth-only drawing. Upload fills both, Bind points the chosen set's
 * per-instance attributes into a shared instance buffer, and DrawInstanced draws from what Bind
 * left bound. Positions are matched through PositionKey both when welding and when averaging
 * normals, so the two agree on which vertices coincide. The object owns its GL names; moving hands
 * them over, and freeing them needs their context current.
 */
#include "engine/render/GpuMesh.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/render/GlCheck.h"

namespace wh {
namespace {

// The interleaved layout of the full vertex buffer; Upload takes its stride and offsets from this
// struct for attribute locations 0 to 3.
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec3 smoothNormal;
};

std::uint64_t PositionKey(const glm::vec3& p) {
  // A 1e-4 grid joins positions that differ only by rounding in the mesh builder.
  auto q = [](float v) {
    // Each axis keeps 21 bits, so three fit in one 64-bit key. For example, 0.12341 and 0.12344
    // both round to 1234 and match. Masking lets negative values through as two's complement, and
    // keys are distinct for coordinates within about 104.8 units of zero.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 1e4f)) & 0x1FFFFF);
  };
  return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
}

// The per-copy attributes (model matrix, colour, params: see Bind), one step per instance.
void EnableInstanceAttributes() {
  // Enabled arrays and divisors are stored in the bound vertex array, so once per upload is
  // enough. Only the pointers change later, in Bind.
  for (GLuint loc = 4; loc <= 9; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
}

}  // namespace

GpuMesh::~GpuMesh() {
  Release();
}

// Zeroing the source's names means its destructor deletes nothing that now belongs to this object.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      depthVao_(std::exchange(other.depthVao_, 0)),
      depthVbo_(std::exchange(other.depthVbo_, 0)),
      depthIbo_(std::exchange(other.depthIbo_, 0)),
      depthIndexCount_(std::exchange(other.depthIndexCount_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  // Without this test a self-move would release the very buffers it is about to keep.
  if (this != &other) {
    Release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ibo_ = std::exchange(other.ibo_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    depthVao_ = std::exchange(other.depthVao_, 0);
    depthVbo_ = std::exchange(other.depthVbo_, 0);
    depthIbo_ = std::exchange(other.depthIbo_, 0);
    depthIndexCount_ = std::exchange(other.depthIndexCount_, 0);
  }
  return *this;
}

// Shared by the destructor, move assignment and Upload; zeroed names make a second call do
// nothing.
void GpuMesh::Release() {
  for (GLuint* vao : {&vao_, &depthVao_}) {
    if (*vao) glDeleteVertexArrays(1, vao);
    *vao = 0;
  }
  for (GLuint* buffer : {&vbo_, &ibo_, &depthVbo_, &depthIbo_}) {
    if (*buffer) glDeleteBuffers(1, buffer);
    *buffer = 0;
  }
  indexCount_ = depthIndexCount_ = 0;
}

// Maps each vertex to the first one at its position and rewrites the triangles to match. Two
// triangles of a quad with six separate vertices become four positions and six indices. Normals
// and UVs are ignored, so vertices split only for shading join again.
void GpuMesh::WeldPositions(const MeshData& mesh, std::vector<glm::vec3>& positions,
                            std::vector<std::uint32_t>& indices) {
  positions.clear();
  indices.clear();
  std::unordered_map<std::uint64_t, std::uint32_t> first;
  first.reserve(mesh.vertices.size());
  std::vector<std::uint32_t> remap(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const glm::vec3& p = mesh.vertices[i].position;
    // The candidate index is the current size of `positions`, and it is stored only for a new key.
    // The push that follows puts the position at exactly that index.
    auto [at, fresh] = first.try_emplace(PositionKey(p), static_cast<std::uint32_t>(positions.size()));
    if (fresh) positions.push_back(p);
    remap[i] = at->second;
  }
  indices.reserve(mesh.indices.size());
  // Testing t + 2 skips an incomplete last triangle and, unlike size() - 2, does not wrap round on
  // an empty list.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    // An index past the vertices has no entry in `remap`, so its whole triangle is dropped before
    // the look-up.
    if (mesh.indices[t] >= remap.size() || mesh.indices[t + 1] >= remap.size() ||
        mesh.indices[t + 2] >= remap.size()) {
      continue;
    }
    const std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    // Corners that welded together leave a triangle with no area.
    if (a == b || b == c || a == c) continue;
    indices.insert(indices.end(), {a, b, c});
  }
}

DepthMesh GpuMesh::Welded(const MeshData& mesh) {
  DepthMesh out;
  WeldPositions(mesh, out.positions, out.indices);
  out.positions.shrink_to_fit();  // kept for as long as the template lives
  out.indices.shrink_to_fit();
  return out;
}

// Returns one normal per vertex, in vertex order, averaged over all vertices at the same position.
// A cube corner with normals along x, y and z gets about (0.577, 0.577, 0.577) on each of its
// copies, so moving them along it keeps the corner closed.
std::vector<glm::vec3> GpuMesh::SmoothNormals(const MeshData& mesh) {
  std::unordered_map<std::uint64_t, glm::vec3> sums;
  sums.reserve(mesh.vertices.size());
  // A new key starts from a zero vector, since operator[] value-initialises the entry.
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

// May be called again, since the old buffers are freed first. The instance attributes are enabled
// here but get no pointers, so Bind must run before the first draw.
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
  // The vertex array records the element buffer binding, so this must happen while vao_ is bound.
  // The vertex buffer is recorded by glVertexAttribPointer instead.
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
  EnableInstanceAttributes();
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(mesh.indices.size());

  DepthMesh own;
  if (!mesh.caster) WeldPositions(mesh, own.positions, own.indices);  // drawn once, not kept
  // A ready-made caster is read in place and used as it stands, which saves welding again on each
  // upload; otherwise the local arrays need to live only until glBufferData has copied them.
  const std::vector<glm::vec3>& positions = mesh.caster ? mesh.caster->positions : own.positions;
  const std::vector<std::uint32_t>& welded = mesh.caster ? mesh.caster->indices : own.indices;
  glGenVertexArrays(1, &depthVao_);
  glGenBuffers(1, &depthVbo_);
  glGenBuffers(1, &depthIbo_);
  glBindVertexArray(depthVao_);
  glBindBuffer(GL_ARRAY_BUFFER, depthVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3)), positions.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, depthIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(welded.size() * sizeof(std::uint32_t)),
               welded.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  // The depth array uses the same instance locations as the full one, which lets Bind treat both
  // alike.
  EnableInstanceAttributes();
  glBindVertexArray(0);
  depthIndexCount_ = static_cast<int>(welded.size());
  WH_GL_CHECK("mesh upload");
}

// Instanced draws in GL 3.3 have no base instance, so a batch is selected by moving the pointers:
// firstInstance 10 starts 10 * sizeof(InstanceData) bytes in. The vertex array stays bound for
// DrawInstanced.
void GpuMesh::Bind(GLuint instanceBuffer, std::size_t firstInstance, bool depthOnly) const {
  glBindVertexArray(depthOnly ? depthVao_ : vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  const std::size_t base = firstInstance * sizeof(InstanceData);
  // A matrix attribute takes four locations, one per column: column 2 goes to location 6, 32 bytes
  // into the model matrix.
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

// Must follow Bind with the same depthOnly, or the index count of one set would be used with the
// buffers of the other. The instance buffer must hold `count` entries from Bind's firstInstance
// on.
void GpuMesh::DrawInstanced(int count, bool depthOnly) const {
  glDrawElementsInstanced(GL_TRIANGLES, depthOnly ? depthIndexCount_ : indexCount_, GL_UNSIGNED_INT, nullptr,
                          count);
}

}  // namespace wh

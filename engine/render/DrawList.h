// The 3D work of one pass, collected on the CPU and grouped for instanced drawing.
//
// Grouping rules:
//  - opaque draws (colour alpha >= 0.999) group by (mesh, albedo texture), one batch each, the
//    batches ordered by their nearest copy to the eye, nearest first;
//  - transparent draws are ordered back to front and grouped only while neighbours share the
//    mesh and texture, since their order matters more than the batch count;
//  - outlined draws are repeated in outline batches grouped by mesh, carrying the outline colour
//    and width in their instance data;
//  - particles keep their submission order in runs of (blend, texture); alpha-blended runs are
//    sorted back to front inside the run.
// Instance data of all mesh batches lives in one array: opaque, then transparent, then outline.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/RenderTypes.h"

namespace wh {

// Colours are given gamma-encoded (2.2) and lit in linear light.
glm::vec3 SrgbToLinear(const glm::vec3& c);

struct MeshBatch {
  std::uint32_t mesh = 0;
  std::uint32_t texture = 0;
  std::uint32_t first = 0;  // index into instances()
  std::uint32_t count = 0;
};

struct ParticleInstance {
  glm::vec4 positionSize;  // xyz position, w size
  glm::vec4 colour;
  float rotation;
};

struct ParticleRun {
  ParticleBlend blend = ParticleBlend::Alpha;
  std::uint32_t texture = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class DrawList {
 public:
  void Clear();
  void AddMesh(std::uint32_t mesh, const glm::mat4& model, const glm::vec4& colour, const Material& material,
               const OutlineStyle& outline);
  void AddParticles(std::span<const Particle> particles, ParticleBlend blend, std::uint32_t texture);
  // Groups everything added since Clear(); `eye` orders the transparent draws and particles.
  void Build(const glm::vec3& eye);

  bool empty() const { return draws_.empty() && particles_.empty(); }
  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<MeshBatch>& opaque() const { return opaque_; }
  const std::vector<MeshBatch>& transparent() const { return transparent_; }
  const std::vector<MeshBatch>& outlines() const { return outlines_; }
  const std::vector<ParticleInstance>& particles() const { return particles_; }
  const std::vector<ParticleRun>& particleRuns() const { return runs_; }

 private:
  struct Draw {
    std::uint32_t mesh;
    std::uint32_t texture;
    InstanceData instance;
    glm::vec4 outlineColour;
    float outlineWidth;
    bool outlined;
  };
  struct SortEntry {
    std::uint64_t key;
    float depth;
    std::uint32_t draw;
  };
  void Emit(const std::vector<SortEntry>& order, bool outlinePass, std::vector<MeshBatch>& out);

  std::vector<Draw> draws_;
  std::vector<SortEntry> opaqueOrder_, transparentOrder_, outlineOrder_;
  std::vector<InstanceData> instances_;
  std::vector<MeshBatch> opaque_, transparent_, outlines_;
  std::vector<ParticleInstance> particles_;
  std::vector<ParticleRun> runs_;
  std::vector<float> depthScratch_;
  std::vector<float> batchDepth_;
  std::vector<std::uint32_t> batchOrder_;
  std::vector<MeshBatch> batchScratch_;
  std::vector<std::uint32_t> indexScratch_;
  std::vector<ParticleInstance> particleScratch_;
};

}  // namespace wh

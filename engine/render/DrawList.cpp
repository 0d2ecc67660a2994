/*
 * Collects mesh copies and particles, then sorts them into instanced batches. AddMesh and
 * AddParticles only append; Build sorts the draws for one eye position into opaque, transparent
 * and outline orders, and Emit turns each order into batches. All three passes share instances_,
 * where a batch is a first index and a count, so batches may be reordered afterwards but the
 * instances may not. Build refills what it derives from the draws and can run again for another
 * eye; Clear also drops the submitted input.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wh {
namespace {
// Alpha from here up counts as opaque, so a rounding error below 1 does not send a copy to the
// transparent pass.
constexpr float kOpaqueAlpha = 0.999f;
}

// A plain 2.2 power stands for the sRGB curve: 0.5 becomes about 0.218. Negatives are raised to
// zero first, since pow has no result for them.
glm::vec3 SrgbToLinear(const glm::vec3& c) {
  return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

void DrawList::Clear() {
  draws_.clear();
  instances_.clear();
  opaque_.clear();
  transparent_.clear();
  outlines_.clear();
  particles_.clear();
  runs_.clear();
}

void DrawList::AddMesh(std::uint32_t mesh, const glm::mat4& model, const glm::vec4& colour,
                       const Material& material, const OutlineStyle& outline) {
  Draw d;
  d.mesh = mesh;
  d.texture = material.albedo.id;
  d.instance.model = model;
  // The lit program wants the colour linear and the highlight's exponent ready: worked out here
  // once per copy instead of at every vertex.
  d.instance.colour = glm::vec4(SrgbToLinear(glm::vec3(colour)), colour.a);
  const float rough = std::clamp(material.roughness, 0.0f, 1.0f);
  // The exponent falls from 2^10 = 1024 at roughness 0 through 64 at 0.5 to 4 at 1.
  d.instance.params = glm::vec4(material.roughness, material.specular, material.emissive,
                                std::exp2(10.0f + (2.0f - 10.0f) * rough));
  d.outlineColour = outline.colour;
  d.outlineWidth = outline.widthPx;
  d.outlined = outline.on && outline.widthPx > 0.0f && outline.colour.a > 0.0f;
  draws_.push_back(d);
}

void DrawList::AddParticles(std::span<const Particle> particles, ParticleBlend blend, std::uint32_t texture) {
  if (particles.empty()) return;
  // Only the last run can grow, because its particles end the array. Submitting textures 1, 2, 1
  // with one blend gives three runs.
  if (runs_.empty() || runs_.back().blend != blend || runs_.back().texture != texture) {
    runs_.push_back({blend, texture, static_cast<std::uint32_t>(particles_.size()), 0});
  }
  for (const Particle& p : particles) {
    particles_.push_back({glm::vec4(p.position, p.size), p.colour, p.rotation});
  }
  runs_.back().count += static_cast<std::uint32_t>(particles.size());
}

// Merges only neighbouring entries, so the order passed in decides how many batches come out.
void DrawList::Emit(const std::vector<SortEntry>& order, bool outlinePass, std::vector<MeshBatch>& out) {
  for (const SortEntry& e : order) {
    const Draw& d = draws_[e.draw];
    // Outlines ignore the texture, so copies of one mesh share a batch whatever their albedo.
    const std::uint32_t texture = outlinePass ? 0 : d.texture;
    if (out.empty() || out.back().mesh != d.mesh || out.back().texture != texture) {
      out.push_back({d.mesh, texture, static_cast<std::uint32_t>(instances_.size()), 0});
    }
    if (outlinePass) {
      InstanceData inst = d.instance;
      inst.colour = d.outlineColour;
      // Here the w slot carries the outline width in place of the highlight exponent.
      inst.params.w = d.outlineWidth;
      instances_.push_back(inst);
    } else {
      instances_.push_back(d.instance);
    }
    ++out.back().count;
  }
}

void DrawList::Build(const glm::vec3& eye) {
  instances_.clear();
  opaque_.clear();
  transparent_.clear();
  outlines_.clear();
  opaqueOrder_.clear();
  transparentOrder_.clear();
  outlineOrder_.clear();
  for (std::uint32_t i = 0; i < draws_.size(); ++i) {
    const Draw& d = draws_[i];
    // Mesh in the high half, texture in the low: sorting puts equal pairs side by side, ready for
    // Emit to merge.
    const std::uint64_t key = (static_cast<std::uint64_t>(d.mesh) << 32) | d.texture;
    if (d.instance.colour.a >= kOpaqueAlpha) {
      opaqueOrder_.push_back({key, 0.0f, i});
    } else if (d.instance.colour.a > 0.0f) {
      const glm::vec3 p(d.instance.model[3]);
      // Squared distance sorts the same as distance and saves the root.
      transparentOrder_.push_back({key, glm::dot(p - eye, p - eye), i});
    }
    // Tested apart from alpha, so a copy with alpha 0 can still get an outline.
    if (d.outlined) outlineOrder_.push_back({static_cast<std::uint64_t>(d.mesh) << 32, 0.0f, i});
  }
  // Stable, so copies of one mesh keep their submission order inside the batch.
  auto byKey = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; };
  std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), byKey);
  std::stable_sort(outlineOrder_.begin(), outlineOrder_.end(), byKey);
  // Farthest first, as blending needs; meshes that alternate in depth therefore stay in separate
  // batches.
  std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(),
                   [](const SortEntry& a, const SortEntry& b) { return a.depth > b.depth; });
  Emit(opaqueOrder_, false, opaque_);
  // Nearest batches first: what they cover fails the depth test before it is shaded when the
  // tray and the ground come after, which on a software rasteriser saves a good part of a frame.
  batchDepth_.clear();
  for (const MeshBatch& b : opaque_) {
    float nearest = 3.4e38f;
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
      const glm::vec3 p(instances_[i].model[3]);
      nearest = std::min(nearest, glm::dot(p - eye, p - eye));
    }
    batchDepth_.push_back(nearest);
  }
  batchOrder_.resize(opaque_.size());
  std::iota(batchOrder_.begin(), batchOrder_.end(), 0u);
  std::stable_sort(batchOrder_.begin(), batchOrder_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return batchDepth_[a] < batchDepth_[b]; });
  batchScratch_.clear();
  for (std::uint32_t i : batchOrder_) batchScratch_.push_back(opaque_[i]);
  // Only the batch records move; each keeps its first index, so instances_ stays as it is.
  opaque_.swap(batchScratch_);
  Emit(transparentOrder_, false, transparent_);
  Emit(outlineOrder_, true, outlines_);

  for (const ParticleRun& run : runs_) {
    // Sorting stays inside one run, so its first index and count remain valid.
    if (run.blend != ParticleBlend::Alpha || run.count < 2) continue;
    depthScratch_.resize(run.count);
    indexScratch_.resize(run.count);
    for (std::uint32_t i = 0; i < run.count; ++i) {
      const glm::vec3 p(particles_[run.first + i].positionSize);
      depthScratch_[i] = glm::dot(p - eye, p - eye);
    }
    std::iota(indexScratch_.begin(), indexScratch_.end(), 0u);
    std::stable_sort(indexScratch_.begin(), indexScratch_.end(), [this](std::uint32_t a, std::uint32_t b) {
      return depthScratch_[a] > depthScratch_[b];
    });
    // The reordering reads from a copy: with order 2, 0, 1, slot 0 is overwritten before slot 1
    // needs its old value.
    particleScratch_.assign(particles_.begin() + run.first, particles_.begin() + run.first + run.count);
    for (std::uint32_t i = 0; i < run.count; ++i)
      particles_[run.first + i] = particleScratch_[indexScratch_[i]];
  }
}

}  // namespace wh

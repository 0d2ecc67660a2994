// The renderer's tables of meshes, textures and render targets, addressed by handle.
// Slots are never reused (see Handle in RenderTypes.h); a destroyed slot holds null.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace wh {

class RenderResources {
 public:
  // Creates the 1x1 white texture that stands in for "no texture". Needs a current context.
  void Init();
  // Frees every GL object; the context must still be current.
  void Clear();

  MeshHandle AddMesh(std::unique_ptr<GpuMesh> mesh);
  TextureHandle AddTexture(std::unique_ptr<Texture> texture);
  RenderTargetHandle AddTarget(std::unique_ptr<RenderTarget> target, TextureHandle colour);

  // Null for 0, stale or never issued ids.
  const GpuMesh* mesh(std::uint32_t id) const { return Find(meshes_, id); }
  Texture* texture(std::uint32_t id) const { return Find(textures_, id); }
  RenderTarget* target(std::uint32_t id) const { return Find(targets_, id).target.get(); }
  TextureHandle targetTexture(std::uint32_t id) const;
  // True when texture `id` is the colour buffer of a live render target (only the GPU writes it).
  bool IsTargetColour(std::uint32_t id) const;
  // The GL name to bind for texture `id`; the white texture when id is 0 or not valid.
  GLuint textureOrWhite(std::uint32_t id) const;

  bool DestroyMesh(std::uint32_t id);
  // Refuses (returns false) for the colour texture of a live render target.
  bool DestroyTexture(std::uint32_t id);
  bool DestroyTarget(std::uint32_t id);

 private:
  struct TargetSlot {
    std::unique_ptr<RenderTarget> target;
    TextureHandle colour;
  };
  template <typename T>
  static T* Find(const std::vector<std::unique_ptr<T>>& table, std::uint32_t id) {
    return id >= 1 && id <= table.size() ? table[id - 1].get() : nullptr;
  }
  static const TargetSlot& Find(const std::vector<TargetSlot>& table, std::uint32_t id);

  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  std::vector<std::unique_ptr<Texture>> textures_;
  std::vector<TargetSlot> targets_;
  std::unique_ptr<Texture> white_;
};

}  // namespace wh

// Draws a world through the renderer: every enabled MeshRenderer (with its outline), particle
// effects, and the UI canvases on top. Meshes and images are uploaded the first time they are
// seen and kept while anything still shares them.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace wh {

class Camera;

class SceneDrawer {
 public:
  explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

  // One whole frame into the current viewport (window pixels, origin bottom-left).
  void DrawFrame(World& world, const glm::ivec4& viewport);

  // Draws the UI after the 3D scene (set by the UI bridge).
  std::function<void(World&, Renderer&)> drawUi;

  MeshHandle MeshFor(const std::shared_ptr<const MeshData>& mesh);
  TextureHandle TextureFor(const std::shared_ptr<const Image>& image, bool mipmaps);

 private:
  Renderer& renderer_;
  struct MeshEntry {
    std::weak_ptr<const MeshData> keep;
    MeshHandle handle;
  };
  struct TextureEntry {
    std::weak_ptr<const Image> keep;
    TextureHandle handle;
  };
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<const Image*, TextureEntry> textures_;
  struct TargetEntry {
    RenderTargetHandle target;
    glm::ivec2 size{0};
  };
  std::unordered_map<std::uint64_t, TargetEntry> targets_;  // by camera object id
  std::vector<Particle> particles_;
  std::int64_t lastPurge_ = 0;
  void Purge(std::int64_t frame);
  void DrawWorld(World& world, Camera& cam);
  // Cameras with a target size draw into their own textures first.
  void DrawTargets(World& world);
};

}  // namespace wh

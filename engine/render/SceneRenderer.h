// Draws one pass's DrawList: shadow depth from the light, lit opaque batches, transparent
// batches back to front, outline hulls, then particles. Knows GL; knows nothing of scenes.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"

namespace wh {

struct PassView {
  GLuint framebuffer = 0;
  glm::ivec4 viewport{0};  // x, y, width, height in the framebuffer's pixels
  glm::mat4 view{1.0f};
  glm::mat4 proj{1.0f};
  glm::vec3 eye{0.0f};
};

struct LightState {
  glm::vec3 direction{-0.3f, -0.85f, -0.42f};  // the way the light travels
  glm::vec3 colour{1.0f, 0.97f, 0.92f};        // sRGB
  float intensity = 1.0f;
  glm::vec3 ambient{0.55f, 0.6f, 0.7f};  // sRGB
  bool shadows = true;
  glm::vec3 shadowMin{-8.0f, -2.0f, -8.0f};
  glm::vec3 shadowMax{8.0f, 6.0f, 8.0f};
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // `shadowSoftness` is the PCF tap spacing in shadow-map texels (wider = softer edges).
  bool Init(int shadowMapSize, float shadowSoftness, std::string* error);
  void Shutdown();
  // See RendererSettings::splitScenePass.
  void SetSplitPass(bool on) { splitPass_ = on; }
  // Builds and draws `list` into the pass's framebuffer and viewport (scissored to it).
  void Render(DrawList& list, const PassView& pass, const LightState& light, const RenderResources& resources,
              RenderStats& stats);
  // Shadow maps drawn since Init: the map is drawn again only when a caster, the light or its
  // box changed since the last one.
  std::int64_t shadowRedraws() const { return shadowRedraws_; }

 private:
  struct LitUniforms {
    GLint viewProj, eye, lightDir, lightColour, ambient, albedo;
    GLint shadowMap, shadowMatrix, shadowOn, shadowStep, shadowNormalOffset;
  };
  void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
  // `lit`: each batch picks the lit program for a textured or plain mesh (the caller has set
  // both up); otherwise the bound program draws them all. `depthOnly`: positions alone.
  // `flushAfter`: once that many triangles are drawn, what was drawn is flushed (once).
  void DrawBatches(const std::vector<MeshBatch>& batches, const RenderResources& resources,
                   RenderStats& stats, bool lit, bool depthOnly = false, std::int64_t flushAfter = 0);
  // What the shadow map depends on: every caster's mesh, placement and whether it casts, and the
  // light's matrix. Compared exactly, so a heap at rest keeps its map.
  void CasterKey(const DrawList& list, const glm::mat4& lightViewProj, std::vector<std::uint32_t>& out) const;
  void ShadowPass(const DrawList& list, const glm::mat4& lightViewProj, const RenderResources& resources,
                  RenderStats& stats);
  void OutlinePass(const DrawList& list, const PassView& pass, const RenderResources& resources,
                   RenderStats& stats);
  void ParticlePass(const DrawList& list, const PassView& pass, const RenderResources& resources,
                    RenderStats& stats);

  Shader lit_[2];  // plain, textured
  LitUniforms litU_[2]{};
  Shader shadow_, outline_, particle_;
  GLint shadowViewProj_ = -1;
  GLint outlineViewProj_ = -1, outlineViewport_ = -1, outlineExpand_ = -1, outlineSmooth_ = -1;
  GLint particleView_ = -1, particleProj_ = -1, particleTexture_ = -1, particleHasTexture_ = -1;
  ShadowMap shadowMap_;
  std::vector<std::uint32_t> casters_, castersScratch_;
  bool shadowValid_ = false;
  std::int64_t shadowRedraws_ = 0;
  float shadowSoftness_ = 1.5f;
  bool splitPass_ = false;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  GLuint particleVao_ = 0;
  GLuint quadBuffer_ = 0;
  GLuint particleBuffer_ = 0;
  std::size_t particleCapacity_ = 0;
};

}  // namespace wh

#include "engine/render/SceneRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/render/GlCheck.h"
#include "engine/render/ShaderSources.h"

namespace wh {
namespace {

glm::vec3 SrgbToLinear(const glm::vec3& c) {
  return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

void CountDraw(RenderStats& stats, int instances, std::int64_t trianglesEach) {
  ++stats.drawCalls;
  stats.instances += instances;
  stats.triangles += trianglesEach * instances;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  Shutdown();
}

void SceneRenderer::Shutdown() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
  if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  instanceBuffer_ = particleBuffer_ = quadBuffer_ = particleVao_ = 0;
  instanceCapacity_ = particleCapacity_ = 0;
  shadowValid_ = false;
  casters_.clear();
}

bool SceneRenderer::Init(int shadowMapSize, float shadowSoftness, std::string* error) {
  if (!lit_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !outline_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment, error) ||
      !particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) {
    return false;
  }
  litU_ = {lit_.Uniform("uViewProj"),    lit_.Uniform("uEye"),        lit_.Uniform("uLightDir"),
           lit_.Uniform("uLightColour"), lit_.Uniform("uAmbient"),    lit_.Uniform("uAlbedo"),
           lit_.Uniform("uHasAlbedo"),   lit_.Uniform("uShadowMap"),  lit_.Uniform("uShadowMatrix"),
           lit_.Uniform("uShadowOn"),    lit_.Uniform("uShadowStep"), lit_.Uniform("uShadowNormalOffset")};
  shadowViewProj_ = shadow_.Uniform("uLightViewProj");
  outlineViewProj_ = outline_.Uniform("uViewProj");
  outlineViewport_ = outline_.Uniform("uViewportSize");
  outlineExpand_ = outline_.Uniform("uExpand");
  outlineSmooth_ = outline_.Uniform("uSmooth");
  particleView_ = particle_.Uniform("uView");
  particleProj_ = particle_.Uniform("uProj");
  particleTexture_ = particle_.Uniform("uTexture");
  particleHasTexture_ = particle_.Uniform("uHasTexture");
  lit_.Use();
  Shader::Set(litU_.albedo, 0);
  Shader::Set(litU_.shadowMap, 1);
  particle_.Use();
  Shader::Set(particleTexture_, 0);
  glUseProgram(0);

  if (shadowMapSize > 0 && !shadowMap_.Create(shadowMapSize)) {
    if (error) *error = "the driver refused a " + std::to_string(shadowMapSize) + "px shadow map";
    return false;
  }
  shadowSoftness_ = shadowSoftness;

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &quadBuffer_);
  glGenVertexArrays(1, &particleVao_);
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  for (GLuint loc = 1; loc <= 3; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  WH_GL_CHECK("scene renderer init");
  return true;
}

void SceneRenderer::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max<std::size_t>(bytes, capacity * 2);
  }
  // Orphaning lets the driver hand us fresh memory while the last pass may still read the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SceneRenderer::DrawBatches(const std::vector<MeshBatch>& batches, const RenderResources& resources,
                                RenderStats& stats, GLint hasAlbedo, bool depthOnly) {
  std::uint32_t boundTexture = ~0u;
  for (const MeshBatch& b : batches) {
    const GpuMesh* mesh = resources.mesh(b.mesh);
    if (!mesh) continue;
    if (hasAlbedo >= 0 && b.texture != boundTexture) {
      const bool textured = resources.texture(b.texture) != nullptr;
      Shader::Set(hasAlbedo, textured ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(b.texture));
      boundTexture = b.texture;
    }
    mesh->Bind(instanceBuffer_, b.first, depthOnly);
    mesh->DrawInstanced(static_cast<int>(b.count), depthOnly);
    CountDraw(stats, static_cast<int>(b.count), mesh->triangleCount());
  }
}

void SceneRenderer::CasterKey(const DrawList& list, const glm::mat4& lightViewProj,
                              std::vector<std::uint32_t>& out) const {
  out.clear();
  auto put = [&out](const float* values, std::size_t n) {
    const std::size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, values, n * sizeof(float));
  };
  put(&lightViewProj[0][0], 16);
  const auto& instances = list.instances();
  for (const auto* batches : {&list.opaque(), &list.transparent()}) {
    for (const MeshBatch& b : *batches) {
      out.push_back(b.mesh);
      out.push_back(b.count);
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
        const InstanceData& d = instances[i];
        put(&d.model[0][0], 16);
        out.push_back(d.colour.a >= 0.5f ? 1u : 0u);  // the shadow shader's cut for faded copies
      }
    }
  }
}

void SceneRenderer::ShadowPass(const DrawList& list, const glm::mat4& lightViewProj,
                               const RenderResources& resources, RenderStats& stats) {
  glDisable(GL_SCISSOR_TEST);  // the scissor would cut the light's view to the screen's rectangle
  shadowMap_.BeginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Every mesh is a closed solid, so the faces turned away from the light lie behind its lit
  // ones and leave the depth map as it is: culling them halves what the pass rasterises.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  Shader::Set(shadowViewProj_, lightViewProj);
  DrawBatches(list.opaque(), resources, stats, -1, true);
  DrawBatches(list.transparent(), resources, stats, -1, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::OutlinePass(const DrawList& list, const PassView& pass, const RenderResources& resources,
                                RenderStats& stats) {
  // The mask marks every pixel the outlined meshes cover, through anything in front of them;
  // the hull, pushed out by the width along the screen-projected normals, then paints only
  // outside that mask, each pixel once (the stencil count stops a see-through colour from
  // doubling where the hull overlaps itself).
  //
  // The hull is drawn twice. Pushed along face normals, the faces beside a silhouette edge move
  // out by the full width, but a hard corner splits open; pushed along the normals averaged per
  // position, corners stay closed but edges between two faces move out only by the width times
  // the cosine of the half angle. Together they give the full width around hard-edged meshes,
  // and on smooth meshes the two are the same.
  glClearStencil(0);
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  outline_.Use();
  Shader::Set(outlineViewProj_, pass.proj * pass.view);
  Shader::Set(outlineViewport_, glm::vec2(pass.viewport.z, pass.viewport.w));

  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  Shader::Set(outlineExpand_, 0.0f);
  Shader::Set(outlineSmooth_, 0.0f);
  DrawBatches(list.outlines(), resources, stats, -1);

  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Shader::Set(outlineExpand_, 1.0f);
  DrawBatches(list.outlines(), resources, stats, -1);
  Shader::Set(outlineSmooth_, 1.0f);
  DrawBatches(list.outlines(), resources, stats, -1);

  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::ParticlePass(const DrawList& list, const PassView& pass, const RenderResources& resources,
                                 RenderStats& stats) {
  const auto& particles = list.particles();
  Upload(particleBuffer_, particleCapacity_, particles.data(), particles.size() * sizeof(ParticleInstance));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // soft quads overlap; none may hide another
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  particle_.Use();
  Shader::Set(particleView_, pass.view);
  Shader::Set(particleProj_, pass.proj);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const GLsizei stride = sizeof(ParticleInstance);
  for (const ParticleRun& run : list.particleRuns()) {
    const std::size_t base = run.first * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, positionSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, colour)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleInstance, rotation)));
    // Premultiplied output: "alpha" is the over operator, "additive" adds light (and coverage,
    // so a transparent render target still shows the glow when composited).
    glBlendFunc(GL_ONE, run.blend == ParticleBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    Shader::Set(particleHasTexture_, resources.texture(run.texture) ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(run.texture));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
    CountDraw(stats, static_cast<int>(run.count), 2);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Render(DrawList& list, const PassView& pass, const LightState& light,
                           const RenderResources& resources, RenderStats& stats) {
  if (list.empty()) return;
  list.Build(pass.eye);
  const auto& instances = list.instances();
  const bool meshes = !instances.empty();
  if (meshes)
    Upload(instanceBuffer_, instanceCapacity_, instances.data(), instances.size() * sizeof(InstanceData));

  const bool shadows = meshes && light.shadows && shadowMap_.size() > 0;
  glm::mat4 lightViewProj(1.0f);
  if (shadows) {
    lightViewProj = ShadowMap::FitLight(light.direction, light.shadowMin, light.shadowMax);
    CasterKey(list, lightViewProj, castersScratch_);
    if (!shadowValid_ || castersScratch_ != casters_) {
      ShadowPass(list, lightViewProj, resources, stats);
      casters_.swap(castersScratch_);
      shadowValid_ = true;
      ++shadowRedraws_;
      ++stats.shadowPasses;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
  glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  if (meshes) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    lit_.Use();
    Shader::Set(litU_.viewProj, pass.proj * pass.view);
    Shader::Set(litU_.eye, pass.eye);
    const glm::vec3 dir =
        glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    Shader::Set(litU_.lightDir, dir);
    Shader::Set(litU_.lightColour, SrgbToLinear(light.colour) * light.intensity);
    Shader::Set(litU_.ambient, SrgbToLinear(light.ambient));
    Shader::Set(litU_.shadowOn, shadows ? 1 : 0);
    if (shadows) {
      const glm::mat4 toTexture(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f,
                                0.5f, 0.5f, 1.0f);
      Shader::Set(litU_.shadowMatrix, toTexture * lightViewProj);
      Shader::Set(litU_.shadowStep, glm::vec2(shadowSoftness_ / static_cast<float>(shadowMap_.size())));
      Shader::Set(litU_.shadowNormalOffset,
                  1.5f * ShadowMap::TexelWorldSize(lightViewProj, shadowMap_.size()));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
    DrawBatches(list.opaque(), resources, stats, litU_.hasAlbedo);
    if (!list.transparent().empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      DrawBatches(list.transparent(), resources, stats, litU_.hasAlbedo);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    if (!list.outlines().empty()) OutlinePass(list, pass, resources, stats);
  }
  if (!list.particles().empty()) ParticlePass(list, pass, resources, stats);
  glBindVertexArray(0);
  glUseProgram(0);
  list.Clear();
  WH_GL_CHECK("scene pass");
}

}  // namespace wh

/*
 * Draws one pass's collected meshes, outlines and particles into a framebuffer. Render builds the
 * draw list and uploads its instances once; the shadow, lit and outline passes then read ranges of
 * that one buffer through DrawBatches. The shadow map is kept between calls and redrawn when the
 * key of light matrix and casters changes. The order is fixed: shadows first, then opaque meshes,
 * transparent ones, outlines and particles, since later steps rely on the depth and GL state left
 * by earlier ones.
 */
#include "engine/render/SceneRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/render/GlCheck.h"
#include "engine/render/ShaderSources.h"

namespace wh {
namespace {

// Ten copies of a 12-triangle mesh add 1 draw call, 10 instances and 120 triangles.
void CountDraw(RenderStats& stats, int instances, std::int64_t trianglesEach) {
  ++stats.drawCalls;
  stats.instances += instances;
  stats.triangles += trianglesEach * instances;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  Shutdown();
}

// Needs the GL context to be current. Zeroing the names makes a second call harmless, which
// matters because the destructor calls this too. Forgetting the caster key forces a redraw after a
// new Init, when an equal key would otherwise vouch for a map that holds nothing yet.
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

// Builds the programs first, then the shadow map, then the buffers, and stops at the first
// failure. Shutdown copes with a partial Init because it skips names that are still zero.
bool SceneRenderer::Init(int shadowMapSize, float shadowSoftness, std::string* error) {
  const std::string plainVertex = shaders::MeshVertex(false), plain = shaders::MeshFragment(false);
  const std::string texturedVertex = shaders::MeshVertex(true), textured = shaders::MeshFragment(true);
  if (!lit_[0].Build("mesh", plainVertex.c_str(), plain.c_str(), error) ||
      !lit_[1].Build("textured mesh", texturedVertex.c_str(), textured.c_str(), error) ||
      !shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !outline_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment, error) ||
      !particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) {
    return false;
  }
  for (int k = 0; k < 2; ++k) {
    Shader& p = lit_[k];
    litU_[k] = {p.Uniform("uViewProj"),  p.Uniform("uEye"),          p.Uniform("uLightDir"),
                p.Uniform("uLightColour"), p.Uniform("uAmbient"),    p.Uniform("uAlbedo"),
                p.Uniform("uShadowMap"), p.Uniform("uShadowMatrix"), p.Uniform("uShadowOn"),
                p.Uniform("uShadowStep"), p.Uniform("uShadowNormalOffset")};
    // Uniform writes go to the program in use, so it must be bound first. The sampler units are
    // stored in the program and need setting just once: unit 0 for the albedo, unit 1 for the
    // shadow map, matching the binds in Render.
    p.Use();
    Shader::Set(litU_[k].albedo, 0);
    Shader::Set(litU_[k].shadowMap, 1);
  }
  shadowViewProj_ = shadow_.Uniform("uLightViewProj");
  outlineViewProj_ = outline_.Uniform("uViewProj");
  outlineViewport_ = outline_.Uniform("uViewportSize");
  outlineExpand_ = outline_.Uniform("uExpand");
  outlineSmooth_ = outline_.Uniform("uSmooth");
  particleView_ = particle_.Uniform("uView");
  particleProj_ = particle_.Uniform("uProj");
  particleTexture_ = particle_.Uniform("uTexture");
  particleHasTexture_ = particle_.Uniform("uHasTexture");
  particle_.Use();
  Shader::Set(particleTexture_, 0);
  glUseProgram(0);

  // Size 0 skips the map, and Render checks the size before it uses shadows.
  if (shadowMapSize > 0 && !shadowMap_.Create(shadowMapSize)) {
    if (error) *error = "the driver refused a " + std::to_string(shadowMapSize) + "px shadow map";
    return false;
  }
  shadowSoftness_ = shadowSoftness;

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &quadBuffer_);
  glGenVertexArrays(1, &particleVao_);
  // Corners are in triangle-strip order. Attribute 0 advances per vertex and keeps this buffer;
  // attributes 1 to 3 advance once per particle and get their pointers in ParticlePass.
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

// Leaves the buffer bound to GL_ARRAY_BUFFER. Capacity at least doubles when it must grow: from
// 1000 bytes, a request for 1200 gives 2000 and one for 5000 gives 5000. It never shrinks here, so
// steady frames ask the driver for the same size.
void SceneRenderer::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max<std::size_t>(bytes, capacity * 2);
  }
  // Orphaning lets the driver hand us fresh memory while the last pass may still read the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Draws each batch from the instances already in instanceBuffer_, so Render must upload them
// first. With `lit` it picks the plain or textured program per batch; without it, the caller's
// program stays in use and no texture is bound. Batches whose mesh no longer resolves are skipped,
// and a texture that does not resolve falls back to the plain program.
void SceneRenderer::DrawBatches(const std::vector<MeshBatch>& batches, const RenderResources& resources,
                                RenderStats& stats, bool lit, bool depthOnly, std::int64_t flushAfter) {
  std::uint32_t boundTexture = ~0u;
  int program = -1;
  std::int64_t drawn = 0;
  for (const MeshBatch& b : batches) {
    const GpuMesh* mesh = resources.mesh(b.mesh);
    if (!mesh) continue;
    // Neighbouring batches with the same texture skip the lookup and bind, and the program changes
    // only between plain and textured. The starting -1 matches neither index, so the first choice
    // always binds one.
    if (lit && b.texture != boundTexture) {
      const int textured = resources.texture(b.texture) != nullptr ? 1 : 0;
      if (textured != program) lit_[textured].Use();
      program = textured;
      if (textured) glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(b.texture));
      boundTexture = b.texture;
    }
    mesh->Bind(instanceBuffer_, b.first, depthOnly);
    mesh->DrawInstanced(static_cast<int>(b.count), depthOnly);
    CountDraw(stats, static_cast<int>(b.count), mesh->triangleCount(depthOnly));
    const std::int64_t before = drawn;
    drawn += static_cast<std::int64_t>(b.count) * mesh->triangleCount(depthOnly);
    // True just for the batch that crosses the threshold. With flushAfter 450 and three batches of
    // 300 triangles, the count goes 300, 600, 900 and the flush follows the second.
    if (flushAfter > 0 && before < flushAfter && drawn >= flushAfter) glFlush();
  }
}

// Collects what the shadow map depends on, as raw 32-bit words so that keys compare exactly.
// Colour enters only as the alpha cut, so recolouring a caster does not redraw the map, while
// fading it from 0.6 to 0.4 does. Anything added to the shadow shader's inputs must be added here
// too, or a stale map will be kept.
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
  // No mark separates the two lists, since ShadowPass draws both in the same way. Batch order is
  // part of the key, so a reordering counts as a change.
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

// Expects the instances to be uploaded. It changes the scissor, culling and depth state, so Render
// sets its own framebuffer, viewport and scissor afterwards.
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
  // Pushes the stored depth away from the light, more on steep slopes, so lit faces do not shadow
  // themselves through rounding. It is switched off again below so that the main view's depth is
  // not shifted.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  Shader::Set(shadowViewProj_, lightViewProj);
  DrawBatches(list.opaque(), resources, stats, false, true);
  DrawBatches(list.transparent(), resources, stats, false, true);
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
  // The stencil clear obeys this mask, so all eight bits must be writable. It also obeys the
  // scissor, which keeps the clear inside the pass's viewport.
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  outline_.Use();
  Shader::Set(outlineViewProj_, pass.proj * pass.view);
  Shader::Set(outlineViewport_, glm::vec2(pass.viewport.z, pass.viewport.w));

  // Marks without painting: covered pixels get stencil 1 while the colour stays as it was.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  Shader::Set(outlineExpand_, 0.0f);
  Shader::Set(outlineSmooth_, 0.0f);
  DrawBatches(list.outlines(), resources, stats, false);

  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Pixels in the mask hold 1 and fail. Outside it, the first hull fragment finds 0, paints and
  // raises it to 1, so the second hull draw fails there as well. The stencil must therefore not be
  // cleared between the two draws.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Shader::Set(outlineExpand_, 1.0f);
  DrawBatches(list.outlines(), resources, stats, false);
  Shader::Set(outlineSmooth_, 1.0f);
  DrawBatches(list.outlines(), resources, stats, false);

  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Uploads all particles at once, then draws each run from its own range. It runs after the meshes,
// whose depth still hides particles behind them.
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
    // GL 3.3 has no base-instance draw, so a run is selected by moving the attribute pointers: a
    // run with first = 10 starts ten strides into the buffer. The pointers take the buffer bound
    // at this moment, which must be particleBuffer_.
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
    // A texture is bound even for the soft blob, so the sampler has something valid to read; the
    // flag above tells the shader which case it is.
    glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(run.texture));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
    CountDraw(stats, static_cast<int>(run.count), 2);
  }
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would keep old depth in a later clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the list and leaves it empty for the next pass. An empty list returns before any GL state
// is touched; the target is never cleared of colour or depth here.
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
    // There is one map and one key for every call, so two passes with different casters or light
    // boxes redraw it in turn. The swap stores the new key without copying and keeps both vectors'
    // memory for reuse.
    if (!shadowValid_ || castersScratch_ != casters_) {
      ShadowPass(list, lightViewProj, resources, stats);
      casters_.swap(castersScratch_);
      shadowValid_ = true;
      ++shadowRedraws_;
      ++stats.shadowPasses;
    }
  }

  // Set after the shadow pass, which draws elsewhere and turns the scissor off.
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
    // Normalising a zero vector would give NaN and spoil the lighting, so a direction that is
    // nearly zero becomes straight down.
    const glm::vec3 dir =
        glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes -0.5 +
    // 0.5 = 0, and 1 becomes 1. The matrix is written column by column, so the last four values
    // are the offset.
    const glm::mat4 toTexture(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f,
                              0.5f, 0.5f, 1.0f);
    const glm::vec3 lightColour = SrgbToLinear(light.colour) * light.intensity;
    const glm::vec3 ambient = SrgbToLinear(light.ambient);
    // Uniforms belong to a program, and DrawBatches may switch between the two at any batch, so
    // both need the full set.
    for (int k = 0; k < 2; ++k) {
      const LitUniforms& u = litU_[k];
      lit_[k].Use();
      Shader::Set(u.viewProj, pass.proj * pass.view);
      Shader::Set(u.eye, pass.eye);
      Shader::Set(u.lightDir, dir);
      Shader::Set(u.lightColour, lightColour);
      Shader::Set(u.ambient, ambient);
      Shader::Set(u.shadowOn, shadows ? 1 : 0);
      if (shadows) {
        Shader::Set(u.shadowMatrix, toTexture * lightViewProj);
        // Turns texels into texture coordinates: a softness of 1.6 on a 1024-texel map gives steps
        // of 0.0015625.
        Shader::Set(u.shadowStep, glm::vec2(shadowSoftness_ / static_cast<float>(shadowMap_.size())));
        Shader::Set(u.shadowNormalOffset, 1.5f * ShadowMap::TexelWorldSize(lightViewProj, shadowMap_.size()));
      }
    }
    // Unit 0 must be active again afterwards, because DrawBatches binds to the active unit and
    // would otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
    // Counts the triangles DrawBatches will count, skipping unresolved meshes in the same way, so
    // the threshold falls near the middle: batches of 300, 300 and 300 give 450. Zero means no
    // flush.
    std::int64_t half = 0;
    if (splitPass_) {
      for (const MeshBatch& b : list.opaque())
        if (const GpuMesh* mesh = resources.mesh(b.mesh))
          half += static_cast<std::int64_t>(b.count) * mesh->triangleCount(false);
      half /= 2;
    }
    DrawBatches(list.opaque(), resources, stats, true, false, half);
    if (!list.transparent().empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent copies are still tested against the opaque depth but do not write their own,
      // so one cannot cut out another drawn later behind it.
      glDepthMask(GL_FALSE);
      DrawBatches(list.transparent(), resources, stats, true);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    // Comes after every mesh so the outline lies over them. With the depth test off it writes no
    // depth, so particles are hidden by the meshes and not by outlines.
    if (!list.outlines().empty()) OutlinePass(list, pass, resources, stats);
  }
  if (!list.particles().empty()) ParticlePass(list, pass, resources, stats);
  glBindVertexArray(0);
  glUseProgram(0);
  list.Clear();
  WH_GL_CHECK("scene pass");
}

}  // namespace wh

// The game's OpenGL 3.3 renderer. The host makes the context (SDL2, with a depth and an 8-bit
// stencil buffer) and calls Init; the game walks its scene and submits each frame:
//
//   BeginFrame(viewport, clear)
//     SetCamera / SetLight / SetShadowBox           (kept until changed)
//     DrawMesh ... DrawParticles ...                (main 3D view, collected)
//     BeginTarget(rt, clear) SetCamera ... Draw* ... EndTarget()   (second camera into a texture)
//     BeginUI(1080, 1920) DrawQuad / DrawRadialFill / DrawHorizontalFill ... EndUI()
//   EndFrame()                                      (then ReadPixels / SavePng, then swap)
//
// 3D draws are collected and drawn when their pass closes (BeginUI or EndFrame for the main
// view, EndTarget for a target), grouped so that all copies of one mesh with one texture are a
// single instanced draw. UI shapes are drawn in submission order over the 3D view; one UI draw
// samples up to 8 different textures, so texts and sprites need no atlas to batch.
//
// Alpha: colours and images are given with straight alpha; the renderer stores textures and
// composites UI premultiplied (so render-target textures, which come out premultiplied, and
// filtered image edges both blend without dark fringes).
//
// Misuse (drawing outside a frame, stale handles, unbalanced targets) is logged once per kind
// with what to do instead, and the call is ignored.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

namespace wh {

struct RendererSettings {
  int shadowMapSize = 1024;     // 0 = no shadows at all
  float shadowSoftness = 1.6f;  // PCF tap spacing in shadow-map texels
  // Smooths the main 3D view's edges in a post pass (see EdgeSmoother.h); the host picks this
  // where the window's multisampling would cost too much. Render targets are drawn as they are.
  bool smoothEdges = false;
  glm::vec4 barColour{0.0f, 0.0f, 0.0f, 1.0f};  // the window outside the viewport
  // How many textures one UI draw samples (1 to 8). More means fewer draws; but a software
  // rasteriser pays for every slot at every pixel, so the host gives it one.
  std::uint32_t uiTextureSlots = 8;
  // Hands the 3D view's opaque copies to GL in two halves (a flush between them). A software
  // rasteriser sets up every triangle on the calling thread and starts drawing a batch of them
  // only once it is handed over: the first half is drawn while the second is set up.
  bool splitScenePass = false;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL 3.3 core context. Returns false (see LastError) when shaders or
  // framebuffers cannot be made; the renderer then stays unusable.
  bool Init(const RendererSettings& settings = {});
  // Frees every GL object while the context is still current (the destructor calls it too).
  void Shutdown();
  const std::string& LastError() const { return error_; }
  bool ready() const { return ready_; }

  // --- resources ---
  MeshHandle Upload(const MeshData& mesh);
  void Destroy(MeshHandle mesh);
  // `rgba`: width*height*4 bytes, rows top to bottom, straight alpha.
  TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba,
                              const TextureOptions& options = {});
  TextureHandle CreateTexture(const Image& image, const TextureOptions& options = {});
  // Replaces the image (a new size is fine). Returns false for an invalid handle.
  bool UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba);
  bool UpdateTexture(TextureHandle texture, const Image& image);
  void Destroy(TextureHandle texture);
  glm::ivec2 TextureSize(TextureHandle texture) const;
  RenderTargetHandle CreateRenderTarget(int width, int height);
  void Destroy(RenderTargetHandle target);
  TextureHandle TargetTexture(RenderTargetHandle target) const;

  // --- frame ---
  // `viewport`: x, y, width, height in window pixels from the bottom-left corner. The rest of the
  // window is cleared to the bar colour.
  void BeginFrame(const glm::ivec4& viewport, const glm::vec4& clearColour);
  // The window's drawable size. Known, it spares a smoothed view that covers the whole window
  // the screen's clear: the smoothing pass writes every pixel of it.
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
  void SetCamera(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& eye);
  // `direction`: the way the light travels. Colours sRGB.
  void SetLight(const glm::vec3& direction, const glm::vec3& colour, float intensity,
                const glm::vec3& ambient);
  // The world box the shadow map covers; shadows fall only inside it.
  void SetShadowBox(const glm::vec3& boxMin, const glm::vec3& boxMax);
  void SetShadowsEnabled(bool on);
  void DrawMesh(MeshHandle mesh, const glm::mat4& model, const glm::vec4& colour,
                const Material& material = {}, const OutlineStyle& outline = {});
  // No texture: a soft round blob. Alpha blending sorts the particles back to front.
  void DrawParticles(std::span<const Particle> particles, ParticleBlend blend = ParticleBlend::Alpha,
                     TextureHandle texture = {});

  // Renders into `target` until EndTarget; the camera starts as the main view's.
  void BeginTarget(RenderTargetHandle target, const glm::vec4& clearColour);
  void EndTarget();

  // Canvas of the given size (canvas units), centred on the current viewport, origin at its
  // centre, y up. Rects are (min x, min y, width, height); UVs likewise in 0..1 with v up.
  void BeginUI(float canvasWidth, float canvasHeight);
  void DrawQuad(const Rect& rect, TextureHandle texture, const Rect& uv, const glm::vec4& colour,
                std::optional<Rect> clip = std::nullopt);
  void DrawRadialFill(const Rect& rect, TextureHandle texture, const Rect& uv, const glm::vec4& colour,
                      float fill, FillOrigin origin = FillOrigin::Top, bool clockwise = true,
                      std::optional<Rect> clip = std::nullopt);
  void DrawHorizontalFill(const Rect& rect, TextureHandle texture, const Rect& uv, const glm::vec4& colour,
                          float amount, bool fromRight = false, std::optional<Rect> clip = std::nullopt);
  void DrawVerticalFill(const Rect& rect, TextureHandle texture, const Rect& uv, const glm::vec4& colour,
                        float amount, bool fromTop = false, std::optional<Rect> clip = std::nullopt);
  // Turns the UI shapes drawn from now on by `degrees` counter-clockwise about `pivot` (canvas
  // units) until it is set again; BeginUI starts upright.
  void SetUiTurn(const glm::vec2& pivot, float degrees);
  void EndUI();

  void EndFrame();
  // Counters of the last finished frame.
  const RenderStats& Stats() const { return stats_; }
  // Shadow maps drawn since Init (kept while nothing that casts a shadow moves).
  std::int64_t ShadowRedraws() const;
  // Whether the main view goes through the edge smoothing pass (asked for and built; a frame
  // whose offscreen buffer the driver refuses is drawn straight to the screen).
  bool SmoothingEdges() const;

  // Default framebuffer, rows top to bottom (see Screenshot.h). Call after EndFrame, before the swap.
  std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const;
  // The last frame's viewport as an opaque PNG.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  glm::ivec2 screenSize_{0};
  bool ready_ = false;
  RenderStats stats_{};
};

}  // namespace wh

/*
 * Turns a frame's calls into GL work for a main view, offscreen targets and a UI on top of either.
 * Init comes first, with a current context; a frame then runs from BeginFrame to EndFrame, with
 * target and UI sections opened and closed inside it. Mesh and particle calls only queue into the
 * list of the current pass, which is drawn when its UI begins or when the pass ends. Calls out of
 * order are logged once and then skipped or repaired. Resources live in handle tables, and
 * counters gather over the frame and are published at its end.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/EdgeSmoother.h"
#include "engine/render/GlCheck.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiRenderer.h"

namespace wh {

// Init and Shutdown replace this state as a whole, so a light, camera or shadow box set before
// Init is lost, and misuses already reported can be logged again.
struct Renderer::Impl {
  struct Pass {
    PassView view;
    DrawList list;
  };

  RendererSettings settings;
  RenderResources resources;
  SceneRenderer scene;
  UiRenderer ui;
  LightState light;
  Pass main;
  Pass target;
  UiBatch uiBatch;
  EdgeSmoother smoother;
  bool smoothing = false;  // this frame's main view is drawn offscreen, then smoothed
  glm::ivec4 screen{0};    // the main view's viewport on the screen
  glm::vec2 canvas{1080.0f, 1920.0f};
  // inTarget and inUi are true only while inFrame is. Both can be true at once: that is a UI drawn
  // into a target.
  bool inFrame = false;
  bool inTarget = false;
  bool inUi = false;
  RenderStats frame{};
  std::vector<const char*> reported;

  Pass& current() { return inTarget ? target : main; }

  // Each misuse is logged the first time only: a mistake repeated every frame would bury the log.
  void Misuse(const char* message) {
    // Messages are compared by address, not by text, and the pointers are kept, so callers must
    // pass string literals.
    if (std::find(reported.begin(), reported.end(), message) != reported.end()) return;
    reported.push_back(message);
    Log(std::string("renderer: ") + message);
  }

  // Camera and light are read here, not when a mesh was queued: the last values set before the
  // flush apply to everything in the list.
  void FlushScene(Pass& pass) { scene.Render(pass.list, pass.view, light, resources, frame); }

  // Draws the main view's 3D and, when it went offscreen, smooths it onto the screen; whatever
  // comes after (the UI) draws on the screen directly.
  void FinishMain() {
    FlushScene(main);
    // BeginUI and EndFrame both come through here in a frame with a UI. The flag is cleared after
    // the first resolve, so the second visit can't smooth the view over the UI.
    if (!smoothing) return;
    smoother.Resolve(0, screen);
    ++frame.drawCalls;
    ++frame.triangles;
    smoothing = false;
    // From here the main view means the screen itself, so the UI, any later 3D and SavePng use the
    // screen's rectangle instead of the offscreen one.
    main.view.framebuffer = 0;
    main.view.viewport = screen;
  }
};

// The state exists before Init because calls made too early still log through it.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  // This frees GL objects, so the context must still be current when a ready renderer is
  // destroyed.
  Shutdown();
}

bool Renderer::Init(const RendererSettings& settings) {
  if (ready_) Shutdown();
  error_.clear();
  // The version comes as major times ten plus minor: 3.3 is 33, and 32 would be reported as 3.2.
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 or later is needed; the current context offers " +
             std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  impl_ = std::make_unique<Impl>();
  impl_->settings = settings;
  impl_->resources.Init();
  // The stages run in order and stop at the first failure, so error_ holds the message of the
  // stage that failed. The smoother is set up only when the settings ask for it.
  if (!impl_->scene.Init(std::max(settings.shadowMapSize, 0), settings.shadowSoftness, &error_) ||
      !impl_->ui.Init(settings.uiTextureSlots, &error_) || (settings.smoothEdges && !impl_->smoother.Init(&error_))) {
    Log("renderer: " + error_);
    impl_ = std::make_unique<Impl>();  // frees what was made while the context is current
    return false;
  }
  impl_->uiBatch.SetTextureSlots(settings.uiTextureSlots);
  impl_->scene.SetSplitPass(settings.splitScenePass);
  ready_ = true;
  return true;
}

void Renderer::Shutdown() {
  // A second call, or one after a failed Init, does nothing.
  if (!ready_) return;
  impl_->scene.Shutdown();
  impl_->ui.Shutdown();
  impl_->smoother.Shutdown();
  impl_->resources.Clear();
  // A fresh state rather than null, so that later calls still find something to check and log
  // through.
  impl_ = std::make_unique<Impl>();
  ready_ = false;
}

MeshHandle Renderer::Upload(const MeshData& mesh) {
  if (!ready_) {
    impl_->Misuse("Upload before Init: make the GL context current and call Init first");
    return {};
  }
  if (mesh.indices.size() % 3 != 0) {
    Log("renderer: Upload refused a mesh whose index count " + std::to_string(mesh.indices.size()) +
        " is not a multiple of 3");
    return {};
  }
  // An index past the vertices would make the GPU read outside the vertex buffer, so the whole
  // mesh is refused. With 4 vertices, index 3 passes and 4 does not. An empty mesh passes both
  // checks.
  for (std::uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) {
      Log("renderer: Upload refused a mesh with index " + std::to_string(i) + " past its " +
          std::to_string(mesh.vertices.size()) + " vertices");
      return {};
    }
  }
  auto gpu = std::make_unique<GpuMesh>();
  gpu->Upload(mesh);
  return impl_->resources.AddMesh(std::move(gpu));
}

void Renderer::Destroy(MeshHandle mesh) {
  // A handle of 0 counts as unknown too and is logged; before Init the call is silently ignored.
  if (ready_ && !impl_->resources.DestroyMesh(mesh.id))
    impl_->Misuse("Destroy of an unknown or destroyed mesh");
}

TextureHandle Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                      const TextureOptions& options) {
  if (!ready_) {
    impl_->Misuse("CreateTexture before Init: make the GL context current and call Init first");
    return {};
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The limit is the driver's own, asked for on each call, and a side equal to it is still
  // accepted.
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Log("renderer: CreateTexture refused a " + std::to_string(width) + "x" + std::to_string(height) +
        " image (sides must be 1.." + std::to_string(maxSize) + ")");
    return {};
  }
  auto texture = std::make_unique<Texture>();
  texture->Create(width, height, rgba, options);
  return impl_->resources.AddTexture(std::move(texture));
}

TextureHandle Renderer::CreateTexture(const Image& image, const TextureOptions& options) {
  // Widening before the multiplication keeps large sizes from overflowing int: 30000 x 30000 x 4
  // is 3.6 billion bytes. Negative sides count as 0 and pass here; the overload called below
  // refuses them.
  if (image.rgba.size() <
      static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) {
    Log("renderer: CreateTexture refused an image whose pixels are fewer than its size says");
    return {};
  }
  return CreateTexture(image.width, image.height, image.Empty() ? nullptr : image.rgba.data(), options);
}

bool Renderer::UpdateTexture(TextureHandle texture, const Image& image) {
  if (image.rgba.size() <
      static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) {
    Log("renderer: UpdateTexture refused an image whose pixels are fewer than its size says");
    return false;
  }
  return UpdateTexture(texture, image.width, image.height, image.Empty() ? nullptr : image.rgba.data());
}

bool Renderer::UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) {
  // Before Init the pointer stays null, so that case falls into the same report as an unknown
  // texture.
  Texture* t = ready_ ? impl_->resources.texture(texture.id) : nullptr;
  if (!t || width <= 0 || height <= 0) {
    impl_->Misuse("UpdateTexture with an unknown texture or an empty image");
    return false;
  }
  if (impl_->resources.IsTargetColour(texture.id)) {
    impl_->Misuse("UpdateTexture on a render target's texture: draw into the target instead");
    return false;
  }
  t->Update(width, height, rgba);
  return true;
}

void Renderer::Destroy(TextureHandle texture) {
  if (ready_ && !impl_->resources.DestroyTexture(texture.id)) {
    impl_->Misuse(
        "Destroy of an unknown texture, or of a render target's texture (destroy the target instead)");
  }
}

glm::ivec2 Renderer::TextureSize(TextureHandle texture) const {
  const Texture* t = ready_ ? impl_->resources.texture(texture.id) : nullptr;
  return t ? glm::ivec2(t->width(), t->height()) : glm::ivec2(0);
}

RenderTargetHandle Renderer::CreateRenderTarget(int width, int height) {
  if (!ready_) {
    impl_->Misuse("CreateRenderTarget before Init: make the GL context current and call Init first");
    return {};
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Log("renderer: CreateRenderTarget refused " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  auto colour = std::make_unique<Texture>();
  auto target = std::make_unique<RenderTarget>();
  // Until the driver accepts the framebuffer both objects are held only here, so the early return
  // frees them and no table slot is used up.
  if (!target->Create(width, height, *colour)) {
    Log("renderer: the driver refused a " + std::to_string(width) + "x" + std::to_string(height) +
        " render target");
    return {};
  }
  // The colour goes into the texture table first, because the target's slot stores its handle.
  TextureHandle colourHandle = impl_->resources.AddTexture(std::move(colour));
  return impl_->resources.AddTarget(std::move(target), colourHandle);
}

void Renderer::Destroy(RenderTargetHandle target) {
  if (!ready_) return;
  const RenderTarget* rt = impl_->resources.target(target.id);
  // Freeing the target in use would leave the open pass with a deleted framebuffer to flush into,
  // so the request is dropped and the target stays alive.
  if (rt && impl_->inTarget && impl_->target.view.framebuffer == rt->framebuffer()) {
    impl_->Misuse("Destroy of the render target being drawn into: call EndTarget first");
    return;
  }
  if (!impl_->resources.DestroyTarget(target.id)) impl_->Misuse("Destroy of an unknown render target");
}

TextureHandle Renderer::TargetTexture(RenderTargetHandle target) const {
  return ready_ ? impl_->resources.targetTexture(target.id) : TextureHandle{};
}

void Renderer::BeginFrame(const glm::ivec4& viewport, const glm::vec4& clearColour) {
  if (!ready_) {
    impl_->Misuse("BeginFrame before Init: make the GL context current and call Init first");
    return;
  }
  Impl& m = *impl_;
  if (m.inFrame) {
    m.Misuse("BeginFrame while a frame is open: call EndFrame first (the open frame was dropped)");
    // What the abandoned frame had queued must not show up in the new one.
    m.main.list.Clear();
    m.target.list.Clear();
    m.uiBatch.Clear();
  }
  m.inFrame = true;
  m.inTarget = false;
  m.inUi = false;
  m.frame = {};
  m.main.view.framebuffer = 0;
  // Width and height are at least 1, so a minimised window of 0 x 0 is drawn as 1 x 1.
  m.main.view.viewport = glm::ivec4(viewport.x, viewport.y, std::max(viewport.z, 1), std::max(viewport.w, 1));
  const glm::ivec4& vp = m.main.view.viewport;
  // The screen rectangle is kept apart because smoothing replaces the view's viewport below; vp is
  // a reference to that viewport and changes with it.
  m.screen = vp;
  // Decided anew for each frame: when the smoother can't provide a buffer of this size, the frame
  // is drawn straight to the screen.
  m.smoothing = m.settings.smoothEdges && m.smoother.Ensure({vp.z, vp.w});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor box and the write masks, so whatever earlier drawing left set is
  // undone first, or parts of the buffers would keep old contents.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const glm::vec4& bar = m.settings.barColour;
  glClearColor(bar.r, bar.g, bar.b, bar.a);
  glClearDepth(1.0);
  glClearStencil(0);
  if (m.smoothing) {
    // The view reaches the screen as one pass over the whole viewport and the UI draws on it
    // without depth, so the screen needs only its bars, and none when the view fills it; a
    // software rasteriser pays for every buffer it clears.
    const bool fills = vp.x == 0 && vp.y == 0 && vp.z == screenSize_.x && vp.w == screenSize_.y;
    if (!fills) glClear(GL_COLOR_BUFFER_BIT);
    const glm::ivec2 size(vp.z, vp.w);
    m.main.view.framebuffer = m.smoother.framebuffer();
    m.main.view.viewport = glm::ivec4(0, 0, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m.smoother.framebuffer());
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    // Two clears make the bars: the whole window in the bar colour, then only the viewport in the
    // view's colour. A viewport 1080 wide at x = 420 in a window 1920 wide leaves 420 pixels of
    // bar on each side.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  WH_GL_CHECK("begin frame");
}

void Renderer::SetCamera(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& eye) {
  // Inside a target only the target's camera changes; the main view keeps its own.
  PassView& v = impl_->current().view;
  v.view = view;
  v.proj = proj;
  v.eye = eye;
}

void Renderer::SetLight(const glm::vec3& direction, const glm::vec3& colour, float intensity,
                        const glm::vec3& ambient) {
  // One light serves the main view and the targets. A target is flushed before the main view, so
  // changing the light after EndTarget affects only what is still queued.
  LightState& l = impl_->light;
  l.direction = direction;
  l.colour = colour;
  l.intensity = intensity;
  l.ambient = ambient;
}

void Renderer::SetShadowBox(const glm::vec3& boxMin, const glm::vec3& boxMax) {
  // The corners may come in any order, since each axis is sorted by itself: x values 6 and -6 give
  // a box from -6 to 6.
  impl_->light.shadowMin = glm::min(boxMin, boxMax);
  impl_->light.shadowMax = glm::max(boxMin, boxMax);
}

void Renderer::SetShadowsEnabled(bool on) {
  impl_->light.shadows = on;
}

void Renderer::DrawMesh(MeshHandle mesh, const glm::mat4& model, const glm::vec4& colour,
                        const Material& material, const OutlineStyle& outline) {
  Impl& m = *impl_;
  if (!m.inFrame || m.inUi) {
    m.Misuse(m.inUi ? "DrawMesh between BeginUI and EndUI: draw 3D before BeginUI"
                    : "DrawMesh outside a frame: call BeginFrame first");
    return;
  }
  // Checked while queueing, so a bad handle is reported at the call that passed it and never
  // enters the list.
  if (!m.resources.mesh(mesh.id)) {
    m.Misuse("DrawMesh with an unknown or destroyed mesh handle (skipped)");
    return;
  }
  m.current().list.AddMesh(mesh.id, model, colour, material, outline);
}

void Renderer::DrawParticles(std::span<const Particle> particles, ParticleBlend blend,
                             TextureHandle texture) {
  Impl& m = *impl_;
  if (!m.inFrame || m.inUi) {
    m.Misuse(m.inUi ? "DrawParticles between BeginUI and EndUI: draw 3D before BeginUI"
                    : "DrawParticles outside a frame: call BeginFrame first");
    return;
  }
  m.current().list.AddParticles(particles, blend, texture.id);
}

void Renderer::BeginTarget(RenderTargetHandle target, const glm::vec4& clearColour) {
  Impl& m = *impl_;
  if (!m.inFrame || m.inTarget || m.inUi) {
    m.Misuse(m.inTarget ? "BeginTarget inside a target: call EndTarget first"
             : m.inUi   ? "BeginTarget between BeginUI and EndUI: render targets before BeginUI"
                        : "BeginTarget outside a frame: call BeginFrame first");
    return;
  }
  const RenderTarget* rt = m.resources.target(target.id);
  if (!rt) {
    m.Misuse("BeginTarget with an unknown render target");
    return;
  }
  m.inTarget = true;
  // The target starts with the main view's camera as it is now; a SetCamera after this call
  // changes the target alone.
  m.target.view = m.main.view;
  m.target.view.framebuffer = rt->framebuffer();
  m.target.view.viewport = glm::ivec4(0, 0, rt->width(), rt->height());
  m.target.list.Clear();
  glBindFramebuffer(GL_FRAMEBUFFER, rt->framebuffer());
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::EndTarget() {
  Impl& m = *impl_;
  if (!m.inTarget) {
    m.Misuse("EndTarget without BeginTarget");
    return;
  }
  // The UI must close while inTarget is still set, because EndUI uses it to choose where to draw.
  if (m.inUi) {
    m.Misuse("EndTarget between BeginUI and EndUI: call EndUI first (the UI was closed for you)");
    EndUI();
  }
  m.FlushScene(m.target);
  m.inTarget = false;
  // This is the smoother's buffer while the main view is being drawn offscreen, and the screen
  // otherwise.
  glBindFramebuffer(GL_FRAMEBUFFER, m.main.view.framebuffer);
}

void Renderer::BeginUI(float canvasWidth, float canvasHeight) {
  Impl& m = *impl_;
  if (!m.inFrame || m.inUi) {
    m.Misuse(m.inUi ? "BeginUI twice: call EndUI first" : "BeginUI outside a frame: call BeginFrame first");
    return;
  }
  // The 3D queued so far is drawn now, so that the UI lands on top of it. In the main view this
  // also brings the smoothed picture to the screen before the UI, which is therefore not smoothed.
  if (m.inTarget)
    m.FlushScene(m.target);
  else
    m.FinishMain();
  m.inUi = true;
  // A canvas side below 1 is raised to 1, so the canvas never has a zero or negative size.
  m.canvas = glm::vec2(std::max(canvasWidth, 1.0f), std::max(canvasHeight, 1.0f));
  m.uiBatch.Clear();
}

void Renderer::DrawQuad(const Rect& rect, TextureHandle texture, const Rect& uv, const glm::vec4& colour,
                        std::optional<Rect> clip) {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("DrawQuad outside BeginUI/EndUI: call BeginUI first");
  // The clip pointer refers to this call's own parameter, so it is valid only until the call
  // returns.
  m.uiBatch.Quad(rect, texture.id, uv, colour, clip ? &*clip : nullptr);
}

void Renderer::DrawRadialFill(const Rect& rect, TextureHandle texture, const Rect& uv,
                              const glm::vec4& colour, float fill, FillOrigin origin, bool clockwise,
                              std::optional<Rect> clip) {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("DrawRadialFill outside BeginUI/EndUI: call BeginUI first");
  m.uiBatch.RadialFill(rect, texture.id, uv, colour, fill, origin, clockwise, clip ? &*clip : nullptr);
}

void Renderer::DrawHorizontalFill(const Rect& rect, TextureHandle texture, const Rect& uv,
                                  const glm::vec4& colour, float amount, bool fromRight,
                                  std::optional<Rect> clip) {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("DrawHorizontalFill outside BeginUI/EndUI: call BeginUI first");
  // Both straight fills share LinearFill: the first flag picks the vertical axis, the second the
  // side to start from, here the right and in DrawVerticalFill the top.
  m.uiBatch.LinearFill(rect, texture.id, uv, colour, amount, false, fromRight, clip ? &*clip : nullptr);
}

void Renderer::DrawVerticalFill(const Rect& rect, TextureHandle texture, const Rect& uv,
                                const glm::vec4& colour, float amount, bool fromTop,
                                std::optional<Rect> clip) {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("DrawVerticalFill outside BeginUI/EndUI: call BeginUI first");
  m.uiBatch.LinearFill(rect, texture.id, uv, colour, amount, true, fromTop, clip ? &*clip : nullptr);
}

void Renderer::SetUiTurn(const glm::vec2& pivot, float degrees) {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("SetUiTurn outside BeginUI/EndUI: call BeginUI first");
  m.uiBatch.SetTurn(pivot, degrees);
}

void Renderer::EndUI() {
  Impl& m = *impl_;
  if (!m.inUi) return m.Misuse("EndUI without BeginUI");
  // Inside a target the UI goes to that target. Otherwise it goes to the screen, since BeginUI has
  // already finished the main view.
  const PassView& v = m.current().view;
  m.ui.Render(m.uiBatch, v.framebuffer, v.viewport, m.canvas, m.resources, m.frame);
  m.uiBatch.Clear();
  m.inUi = false;
}

void Renderer::EndFrame() {
  Impl& m = *impl_;
  if (!m.inFrame) return m.Misuse("EndFrame without BeginFrame");
  // Sections are closed from the inside out: the UI first, because it may belong to the open
  // target, then the target, then the main view.
  if (m.inUi) {
    m.Misuse("EndFrame with the UI open: call EndUI before EndFrame (closed for you)");
    EndUI();
  }
  if (m.inTarget) {
    m.Misuse("EndFrame inside a render target: call EndTarget before EndFrame (closed for you)");
    EndTarget();
  }
  // In a frame without a main UI this is where the main view gets drawn at all.
  m.FinishMain();
  m.inFrame = false;
  // Published only here, so a reader between frames sees a complete count and a dropped frame
  // leaves no numbers behind.
  stats_ = m.frame;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  WH_GL_CHECK("end frame");
}

std::int64_t Renderer::ShadowRedraws() const {
  return ready_ ? impl_->scene.shadowRedraws() : 0;
}

bool Renderer::SmoothingEdges() const {
  // Tells whether smoothing is both asked for and ready, not whether the current frame uses it.
  return ready_ && impl_->settings.smoothEdges && impl_->smoother.ready();
}

std::vector<std::uint8_t> Renderer::ReadPixels(int x, int y, int width, int height) const {
  if (!ready_) return {};
  return Screenshot::ReadPixels(x, y, width, height);
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
  if (!ready_) {
    if (error) *error = "the screenshot could not be written to " + path + ": nothing is drawn yet";
    return false;
  }
  // After EndFrame this is the viewport on the screen, so the bars around it are left out of the
  // picture.
  const glm::ivec4& vp = impl_->main.view.viewport;
  std::vector<std::uint8_t> pixels = Screenshot::ReadPixels(vp.x, vp.y, vp.z, vp.w);
  // Every fourth byte is alpha (3, 7, 11 and so on). Setting it to 255 makes the picture opaque
  // whatever alpha the drawing left in the framebuffer.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return Screenshot::WritePng(path, vp.z, vp.w, pixels, error);
}

}  // namespace wh

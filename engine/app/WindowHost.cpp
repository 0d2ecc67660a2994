#include "engine/app/WindowHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/app/FrameStatsOverlay.h"
#include "engine/app/SceneDrawer.h"
#include "engine/app/StartTrace.h"
#include "engine/app/UiDrawer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlTestContext.h"
#include "engine/render/Renderer.h"

namespace wh {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Mesa's software rasterisers (and the generic names other drivers give theirs).
bool SoftwareRenderer(const std::string& name) {
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software", "software"})
    if (name.find(s) != std::string::npos) return true;
  return false;
}

constexpr int kMultisamples = 4;

}  // namespace

std::optional<Antialiasing> ParseAntialiasing(const std::string& text) {
  if (text == "auto") return Antialiasing::Auto;
  if (text == "msaa") return Antialiasing::Multisample;
  if (text == "fxaa") return Antialiasing::Smooth;
  if (text == "off") return Antialiasing::Off;
  return std::nullopt;
}

const char* AntialiasingName(Antialiasing mode) {
  switch (mode) {
    case Antialiasing::Auto:
      return "auto";
    case Antialiasing::Multisample:
      return "msaa";
    case Antialiasing::Smooth:
      return "fxaa";
    case Antialiasing::Off:
      return "off";
  }
  return "off";
}

namespace {

HostOptions StoreOnWorker(HostOptions options) {
  options.storeOnWorker = true;
  return options;
}

}  // namespace

// The saved progress opens on a worker while the window and its GL context are made (Open).
WindowHost::WindowHost(HostOptions options) : Host(StoreOnWorker(std::move(options))) {}

WindowHost::~WindowHost() {
  // A sound device still opening (a window that never got its first scene) is waited for and
  // closed before SDL stops.
  if (openingAudio_.valid()) openingAudio_.get();
  // GL objects go while the context is still current; the world goes before the window.
  world_.reset();
  overlay_.reset();
  uiDrawer_.reset();
  drawer_.reset();
  renderer_.reset();
  DestroyWindowAndContext();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::CreateWindowAndContext(const std::string& title, int samples) {
  RequestGlContextAttributes(samples);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    DestroyWindowAndContext();
    return false;
  }
  return true;
}

void WindowHost::DestroyWindowAndContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void WindowHost::PrepareHeap() {
  // A software GL driver allocates and frees megabytes of vertex and bin memory every frame; left
  // to its defaults, the C library hands those pages back to the system and faults them in again
  // on the next frame, which cost as much of a frame as the drawing itself. Fixed thresholds keep
  // them in the heap. (GPU drivers allocate little per frame and never notice.)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // The rasteriser's and the start-up's threads would each get a heap of their own and keep what
  // they freed there: a fifth of the window's memory. None of them allocates much while a frame
  // is drawn, so one heap serves them all.
  mallopt(M_ARENA_MAX, 1);
}

bool WindowHost::Open(const std::string& title, Antialiasing antialiasing) {
  PrepareHeap();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(std::string("No window can be opened: ") + SDL_GetError());
    return false;
  }
  StartTrace::Mark("video started");
  // SDL starts one subsystem at a time; with video up, the sound device opens on a worker while
  // the window, the GL context and the first scene are made.
  StartOpeningAudio();
  if (antialiasing == Antialiasing::Auto) {
    if (const char* env = std::getenv("WORDHEAP_ANTIALIAS"); env && *env) {
      if (auto parsed = ParseAntialiasing(env))
        antialiasing = *parsed;
      else
        Log(std::string("WORDHEAP_ANTIALIAS=") + env + " is not one of auto, msaa, fxaa, off; using auto");
    }
  }
  // Which driver draws is known only once a context exists, so the first window has no
  // multisampling unless it was asked for; a GPU then gets a multisampled window in its place.
  int samples = antialiasing == Antialiasing::Multisample ? kMultisamples : 0;
  if (!CreateWindowAndContext(title, samples) && samples > 0) {
    samples = 0;  // some drivers refuse multisampling
    CreateWindowAndContext(title, 0);
  }
  if (!window_ || !context_) {
    Log(std::string("No window with an OpenGL 3.3 context can be opened: ") + SDL_GetError());
    return false;
  }
  StartTrace::Mark("window and GL context made");
  const GLubyte* name = glGetString(GL_RENDERER);
  glRenderer_ = name ? reinterpret_cast<const char*>(name) : "";
  const bool software = SoftwareRenderer(glRenderer_);
  if (antialiasing == Antialiasing::Auto && !software) {
    DestroyWindowAndContext();
    samples = kMultisamples;
    if (!CreateWindowAndContext(title, samples)) {
      samples = 0;
      if (!CreateWindowAndContext(title, 0)) {
        Log(std::string("No window with an OpenGL 3.3 context can be opened: ") + SDL_GetError());
        return false;
      }
    }
  }
  int gotSamples = 0;
  if (samples > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &gotSamples);
  if (gotSamples > 1)
    antialiasing_ = Antialiasing::Multisample;
  else if (antialiasing == Antialiasing::Off)
    antialiasing_ = Antialiasing::Off;
  else
    antialiasing_ = Antialiasing::Smooth;  // asked for, or multisampling was wanted and refused
  // Adaptive vsync: a frame that misses the display's interval is shown at once instead of
  // waiting for the next one, which would halve the frame rate.
  swapInterval_ = -1;
  if (SDL_GL_SetSwapInterval(-1) != 0) swapInterval_ = SDL_GL_SetSwapInterval(1) == 0 ? 1 : 0;
  StartTrace::Mark("swap interval set");
  RendererSettings settings;
  settings.smoothEdges = antialiasing_ == Antialiasing::Smooth;
  if (software) settings.uiTextureSlots = 1;
  settings.splitScenePass = software;
  swapAfterUpdate_ = software;
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(settings)) {
    Log("The renderer cannot start: " + renderer_->LastError());
    return false;
  }
  StartTrace::Mark("renderer started (shaders built)");
  Log(std::string("Drawing with ") + glRenderer_ + ", edges: " + AntialiasingName(antialiasing_) +
      ", swap interval " + std::to_string(swapInterval_) + (swapAfterUpdate_ ? ", swapped after the next update" : ""));
  drawer_ = std::make_unique<SceneDrawer>(*renderer_);
  uiDrawer_ = std::make_unique<UiDrawer>(*renderer_);
  overlay_ = std::make_unique<FrameStatsOverlay>(*renderer_);
  drawer_->drawUi = [this](World& w, Renderer&) {
    uiDrawer_->Draw(w, static_cast<float>(viewport().w) / 1920.0f);
    if (showStats_) overlay_->Draw(stats_, viewport());
  };
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SetWindowSize(w, h);
  // A window is ready for its caller with the saved progress open (a recorder reads it next).
  AddStore();
  StartTrace::Mark("window open");
  return true;
}

glm::vec2 WindowHost::ToWindowPixels(float x, float y) const {
  // Mouse events come in window points; with high DPI the drawable has more pixels.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 px = windowSize();
  const float sx = ww > 0 ? static_cast<float>(px.x) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(px.y) / static_cast<float>(wh) : 1.0f;
  return {x * sx, y * sy};
}

void WindowHost::PumpEvents() {
  // Some window systems resize the drawable (F11, a tiling manager) without a resize event;
  // the size is cheap to ask for, so each frame asks.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  drawable_ = {dw, dh};
  if (!replaying_ && dw > 0 && dh > 0 && drawable_ != windowSize()) SetWindowSize(dw, dh);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (replaying_) break;  // the recording brings its own focus changes and layout size
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SendFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SendFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SendPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) SendPause(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(window_, &w, &h);
          SetWindowSize(w, h);
        }
        break;
      case SDL_KEYDOWN:
        if (replaying_ && !(e.key.keysym.sym == SDLK_ESCAPE && (e.key.keysym.mod & KMOD_CTRL))) break;
        if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
          showStats_ = !showStats_;
        } else if (e.key.keysym.sym == SDLK_F11) {
          fullscreen_ = !fullscreen_;
          SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        } else if (e.key.keysym.sym == SDLK_F12) {
          char name[64];
          const std::time_t t = std::time(nullptr);
          std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", std::localtime(&t));
          Screenshot(dataDir() / (std::string(name) + "-" + std::to_string(++shotCounter_) + ".png"));
        } else if (e.key.keysym.sym == SDLK_ESCAPE && (e.key.keysym.mod & KMOD_CTRL)) {
          quit_ = true;
        } else if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
          input().BackPressed();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ignoreDevicePointer_) break;
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          input().PointerDown(ToWindowPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ignoreDevicePointer_) break;
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          input().PointerUp(ToWindowPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (ignoreDevicePointer_) break;
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input().PointerMove(ToWindowPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (ignoreDevicePointer_) break;
        // Touch positions are normalised to the window.
        const glm::vec2 p(e.tfinger.x * static_cast<float>(windowSize().x),
                          e.tfinger.y * static_cast<float>(windowSize().y));
        if (e.type == SDL_FINGERDOWN)
          input().PointerDown(p);
        else if (e.type == SDL_FINGERUP)
          input().PointerUp(p);
        else
          input().PointerMove(p);
        break;
      }
      default:
        break;
    }
  }
}

void WindowHost::RequestWindowSize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void WindowHost::Draw() {
  renderer_->SetScreenSize(drawable_);
  drawer_->DrawFrame(*world_, viewport());
}

void WindowHost::Frame(float dt) {
  const double start = SteadySeconds();
  // The first frame's steps are traced; the GL work is finished before each mark so it is
  // counted where it was asked for, and the frame is drawn once more after its swap, when the
  // driver has every program it needs, to tell its compiling from its drawing.
  const bool traced = StartTrace::On() && stats_.frames() == 0;
  PumpEvents();
  if (traced) StartTrace::Mark("first frame: events pumped");
  StepFrame(dt);
  if (traced) StartTrace::Mark("first frame: updated");
  // The frame drawn last time has been rasterised meanwhile: it is shown now, before this
  // frame's draw calls.
  if (pending_) SwapAndRecord();
  Draw();
  if (traced) {
    StartTrace::Mark("first frame: draw calls made");
    glFinish();
    StartTrace::Mark("first frame: drawn (GL finished)");
  }
  pendingCpuMs_ = static_cast<float>((SteadySeconds() - start) * 1000.0);
  // A software rasteriser draws on its own threads once the draw calls are flushed, and the swap
  // waits for it: the next frame's events and update run meanwhile and swap this one after them.
  // The first frame is shown at once, as is every frame on a GPU, where the swap does not wait.
  if (swapAfterUpdate_ && stats_.frames() > 0 && !traced) {
    glFlush();
    pending_ = true;
    return;
  }
  SwapAndRecord();
  if (traced) {
    StartTrace::Mark("first frame: swapped");
    Draw();
    glFinish();
    StartTrace::Mark("first frame drawn again, nothing left to compile");
  }
}

void WindowHost::SwapAndRecord() {
  SDL_GL_SwapWindow(window_);
  pending_ = false;
  const double swapped = SteadySeconds();
  FrameRecord f;
  f.endSeconds = swapped;
  f.cpuMs = pendingCpuMs_;
  f.swapMs = lastSwap_ > 0.0 ? static_cast<float>((swapped - lastSwap_) * 1000.0) : 0.0f;
  const RenderStats& r = renderer_->Stats();
  f.drawCalls = r.drawCalls;
  f.triangles = r.triangles;
  f.shadowRedrawn = r.shadowPasses > 0;
  stats_.Add(f);
  lastSwap_ = swapped;
}

void WindowHost::Advance(int frames, float dt) {
  for (int i = 1; i < frames; ++i) {
    PumpEvents();
    StepFrame(dt);
  }
  if (frames > 0) Frame(dt);
}

bool WindowHost::Screenshot(const std::filesystem::path& file, std::string* error) {
  if (!renderer_) {
    if (error) *error = "the screenshot could not be written to " + file.string() + ": there is no renderer";
    return false;
  }
  Draw();  // the back buffer holds this frame until the swap
  if (!renderer_->SavePng(file.string(), error)) return false;  // the reason is logged there
  Log("Screenshot saved to " + file.string());
  return true;
}

void WindowHost::Run(const std::function<void()>& perFrame) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  if (fixedStep_) {
    // Every frame is the fixed step, paced to the wall clock: a frame that ran late is not
    // made up by a longer step, so the game plays exactly as it does headless.
    const auto step = std::chrono::duration<double>(options().dt);
    auto due = Clock::now();
    while (!quit_) {
      Frame(options().dt);
      if (perFrame) perFrame();
      due += std::chrono::duration_cast<Clock::duration>(step);
      const auto now = Clock::now();
      if (due > now)
        SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
      else
        due = now;
    }
    return;
  }
  while (!quit_) {
    const auto now = Clock::now();
    // A long stall (a dragged window, a debugger) must not turn into one huge step.
    const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    Frame(dt);
    if (perFrame) perFrame();
  }
}

}  // namespace wh

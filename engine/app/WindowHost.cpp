#include "engine/app/WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "engine/app/SceneDrawer.h"
#include "engine/app/UiDrawer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlTestContext.h"
#include "engine/render/Renderer.h"

namespace wh {

WindowHost::WindowHost(HostOptions options) : Host(std::move(options)) {}

WindowHost::~WindowHost() {
  // GL objects go while the context is still current; the world goes before the window.
  world_.reset();
  uiDrawer_.reset();
  drawer_.reset();
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::Open(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(std::string("No window can be opened: ") + SDL_GetError());
    return false;
  }
  RequestGlContextAttributes(4);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  if (!window_) {
    // Some drivers refuse multisampling; try once without it.
    RequestGlContextAttributes(0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  }
  if (!window_) {
    Log(std::string("No window can be opened: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init()) {
    Log("The renderer cannot start: " + renderer_->LastError());
    return false;
  }
  drawer_ = std::make_unique<SceneDrawer>(*renderer_);
  uiDrawer_ = std::make_unique<UiDrawer>(*renderer_);
  drawer_->drawUi = [this](World& w, Renderer&) {
    uiDrawer_->Draw(w, static_cast<float>(viewport().w) / 1920.0f);
  };
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SetWindowSize(w, h);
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
  if (!replaying_ && dw > 0 && dh > 0 && glm::ivec2(dw, dh) != windowSize()) SetWindowSize(dw, dh);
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
        if (e.key.keysym.sym == SDLK_F11) {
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
  drawer_->DrawFrame(*world_, viewport());
}

void WindowHost::Frame(float dt) {
  PumpEvents();
  StepFrame(dt);
  Draw();
  SDL_GL_SwapWindow(window_);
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

// A hidden SDL window with an OpenGL 3.3 core context, for tests and tools that draw without
// the game's host. Creation fails softly (no display, no GL 3.3) with a message saying why, so
// a test can skip instead of crash.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace wh {

// The context every window of the game asks for: OpenGL 3.3 core, double-buffered, 24-bit
// depth, 8-bit stencil (the outline pass needs it), 8-bit RGBA, and `msaaSamples` > 1 for
// multisampling. Call after SDL's video subsystem is up, before creating the window.
void RequestGlContextAttributes(int msaaSamples);

class GlTestContext {
 public:
  // Makes the context current. Returns null and fills `error` when SDL has no video device or
  // the driver cannot give a 3.3 core context with depth and stencil. `msaaSamples` > 1 asks for
  // a multisampled window (smoother edges, as the game's host would use).
  static std::unique_ptr<GlTestContext> Create(int width, int height, std::string* error,
                                               int msaaSamples = 0);
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Window* window() const { return window_; }
  void MakeCurrent();
  void Swap();

 private:
  GlTestContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
};

}  // namespace wh

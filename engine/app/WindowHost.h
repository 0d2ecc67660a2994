// The window host: an SDL2 window with an OpenGL 3.3 context around the shared Host. Portrait
// 540 x 960 by default, resizable, letterboxed to the 9:16 canvas; F11 toggles fullscreen, F12
// saves a screenshot. Frames run in real time with a variable step; physics keeps its fixed
// 0.02 s of game time inside the world.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/FrameStats.h"
#include "engine/app/Host.h"

struct SDL_Window;

namespace wh {

class Renderer;
class SceneDrawer;
class UiDrawer;
class FrameStatsOverlay;

// How the window smooths its edges. Auto: multisampling on a GPU; on a software rasteriser,
// where every sample is shaded on the CPU, the cheap post pass instead.
enum class Antialiasing { Auto, Multisample, Smooth, Off };
// "auto", "msaa", "fxaa", "off"; nullopt for anything else.
std::optional<Antialiasing> ParseAntialiasing(const std::string& text);
const char* AntialiasingName(Antialiasing mode);

class WindowHost : public Host {
 public:
  explicit WindowHost(HostOptions options);
  ~WindowHost() override;

  // Sets the C library's heap up for a window on a software GL (see the source); Open calls it,
  // and a program that starts threads before opening the window calls it before them.
  static void PrepareHeap();
  // Opens the window and GL; false (with a log line saying why) when there is no display.
  // `antialiasing` Auto also heeds WORDHEAP_ANTIALIAS (auto, msaa, fxaa, off).
  bool Open(const std::string& title, Antialiasing antialiasing = Antialiasing::Auto);
  // Runs until the window is closed or Quit() is called. `perFrame` runs after each frame.
  void Run(const std::function<void()>& perFrame = {});
  void Quit() { quit_ = true; }
  // While a driver owns the pointer (windowed automation), the real mouse and touch are not
  // heard: another window opening under the desktop's pointer would otherwise move it.
  void IgnoreDevicePointer(bool ignore) { ignoreDevicePointer_ = ignore; }
  // Frames of the fixed step (options().dt) paced to real time instead of the measured time:
  // a recorded run then steps as it would headless.
  void UseFixedStep(bool on) { fixedStep_ = on; }
  // A replay owns every input: the device's pointer, keys (but Ctrl+Esc), focus changes and the
  // window's size are not heard, so the recorded ones decide.
  void Replaying(bool on) {
    replaying_ = on;
    ignoreDevicePointer_ = ignoreDevicePointer_ || on;
  }
  // Asks the window system for this size in window points (it may give another).
  void RequestWindowSize(int width, int height);
  bool quitRequested() const { return quit_; }
  // Pumps window events and draws one frame of `dt` seconds.
  void Frame(float dt);
  // Runs `frames` frames of `dt` seconds and draws only the last: a picture nobody sees costs as
  // much as the frame's logic many times over (more under a software GL), so a long automation
  // step would otherwise hold the window for minutes. Events are still pumped every frame.
  void Advance(int frames, float dt);

  // Writes the last drawn frame as a PNG; false with a log line on failure.
  bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);

  Renderer& renderer() { return *renderer_; }
  SceneDrawer& drawer() { return *drawer_; }

  // The drawn frames' times and counters, and the corner overlay that shows them (F3).
  const FrameStats& frameStats() const { return stats_; }
  void ShowStats(bool show) { showStats_ = show; }
  bool statsShown() const { return showStats_; }
  // What Open settled on: Multisample, Smooth or Off; the swap interval (-1 adaptive, 1 vsync,
  // 0 none) and the GL renderer's name.
  Antialiasing antialiasing() const { return antialiasing_; }
  int swapInterval() const { return swapInterval_; }
  const std::string& glRenderer() const { return glRenderer_; }

 private:
  void PumpEvents();
  void Draw();
  // Shows the drawn frame and records its figures.
  void SwapAndRecord();
  bool CreateWindowAndContext(const std::string& title, int samples);
  void DestroyWindowAndContext();
  glm::vec2 ToWindowPixels(float x, float y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ignoreDevicePointer_ = false;
  bool fixedStep_ = false;
  bool replaying_ = false;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<UiDrawer> uiDrawer_;
  std::unique_ptr<FrameStatsOverlay> overlay_;
  FrameStats stats_;
  double lastSwap_ = 0.0;
  bool swapAfterUpdate_ = false;  // a software rasteriser: see Frame
  bool pending_ = false;          // a frame is drawn and flushed but not yet swapped
  float pendingCpuMs_ = 0.0f;     // that frame's start to its last draw call
  glm::ivec2 drawable_{0};  // the drawable's size, as the last event pump found it
  bool showStats_ = false;
  Antialiasing antialiasing_ = Antialiasing::Off;
  int swapInterval_ = 0;
  std::string glRenderer_;
  bool quit_ = false;
  bool fullscreen_ = false;
  int shotCounter_ = 0;
};

}  // namespace wh

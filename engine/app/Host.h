// The host owns the world and its engine systems and runs frames. The headless host steps
// frames at a fixed delta on request (tests, automation, benchmarks); the window host (see
// WindowHost.h) shares everything here and adds the window, GL and real-time frames.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace wh {

struct AdSettings;

struct HostOptions {
  std::optional<std::filesystem::path> dataDir;  // default: $XDG_DATA_HOME/wordheap
  std::uint64_t seed = 1;
  float dt = 1.0f / 60.0f;  // the fixed frame step of the headless host
  int firstScene = 0;
  bool logToFile = true;
  bool realAudio = false;  // the SDL mixer device (falls back to silent when it cannot open)
  // Look at the saved progress while another copy plays: no lock, no log file, the store opened
  // read-only, nothing in the data folder created or changed.
  bool inspect = false;
  // In place of the ad settings of the data folder and the environment (a replay brings its own).
  std::shared_ptr<const AdSettings> adSettings = nullptr;
  // The saved progress is opened on a worker and joins the world at AddStore (the window host
  // opens its window meanwhile); otherwise it is open when the host is made.
  bool storeOnWorker = false;
};

// Thrown by the host when another running game holds the data folder.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputSystem;
class PhysicsSystem;
class AudioSystem;
class TweenSystem;
class UiSystem;
class AdSystem;
class FolderLock;
class StoreSystem;
class OpeningAudioBackend;

class Host {
 public:
  explicit Host(HostOptions options);
  virtual ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  World& world() { return *world_; }
  const HostOptions& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Registers the scenes (the game's builders) and builds the first scene.
  void Start(const std::function<void(World&)>& registerScenes);
  // Runs `frames` frames of `dt` each (the fixed delta when none is given).
  void Step(int frames = 1);
  void StepFrame(float dt);
  // Frames run so far, those held under a full-screen ad included (the world's own count stands
  // still while it is held): the clock recorded inputs are placed by.
  std::int64_t framesRun() const { return framesRun_; }

  InputSystem& input() { return *input_; }
  PhysicsSystem& physics() { return *physics_; }
  // A host on the real sound device has its audio system from Start on (the device opens
  // meanwhile); any other host has it from the start.
  AudioSystem& audio() { return *audio_; }
  TweenSystem& tweens() { return *tweens_; }
  UiSystem& ui() { return *ui_; }
  AdSystem& ads() { return *ads_; }

  // The window size frames are laid out for: the real window, or headless the default portrait
  // window of 540 x 960, letterboxed to the 9:16 canvas.
  void SetWindowSize(int width, int height);
  glm::ivec2 windowSize() const { return windowSize_; }
  // Letterboxed viewport (x, y from the bottom-left, w, h) in window pixels.
  glm::ivec4 viewport() const { return viewport_; }

  // The window's focus and background changes, as they reach the game (and `lifecycleHeard`).
  void SendFocus(bool focused);
  void SendPause(bool paused);
  // Listeners for a replay recorder: the layout size, and focus / background changes.
  std::function<void(glm::ivec2 size)> windowSizeHeard;
  std::function<void(bool isPause, bool value)> lifecycleHeard;

  // Hooks the app layers add to (input, audio, renderer).
  std::function<void(float dt)> beforeFrame;
  std::function<void()> afterFrame;

 protected:
  HostOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<World> world_;
  InputSystem* input_ = nullptr;
  PhysicsSystem* physics_ = nullptr;
  AudioSystem* audio_ = nullptr;
  TweenSystem* tweens_ = nullptr;
  UiSystem* ui_ = nullptr;
  AdSystem* ads_ = nullptr;
  glm::ivec2 windowSize_{540, 960};
  glm::ivec4 viewport_{0, 0, 540, 960};
  // The sound device, when one is being opened on a worker (it can take a tenth of a second,
  // most of it waiting on the sound server, and nothing needs it before the first scene).
  std::future<std::unique_ptr<AudioBackend>> openingAudio_;
  void StartOpeningAudio();
  // The saved progress, when it is being opened on a worker (HostOptions::storeOnWorker): a new
  // one, on a first launch, waits on several syncs of the disk. AddStore waits for it and adds it
  // to the world; Start does too, so the first scene always has it.
  std::future<std::unique_ptr<StoreSystem>> openingStore_;
  void AddStore();

 private:
  // Adds the audio system, on the real device when asked for and it opens; before the first
  // scene. A device still opening on a worker is taken over by the backend when it is ready.
  void AddAudio();
  void ApplyViewport();
  // A frame while a full-screen ad covers the game: only the pointer goes on, and it lands on
  // the ad; the world's time, ticks, routines, tweens and physics stand still.
  void HoldFrame();
  // Puts the "progress will not be saved" line on screen when the store cannot keep it; it is
  // made again after each scene load.
  void ShowStoreNotice();

  std::unique_ptr<FolderLock> lock_;
  OpeningAudioBackend* audioOpening_ = nullptr;  // the audio system's backend until the device is in
  std::int64_t framesRun_ = 0;
  Ref<GameObject> notice_;
};

}  // namespace wh

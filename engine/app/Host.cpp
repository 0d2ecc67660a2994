#include "engine/app/Host.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ads/AdSystem.h"
#include "engine/app/OpeningAudioBackend.h"
#include "engine/app/StartTrace.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/system/DataDir.h"
#include "engine/system/FolderLock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace wh {

Host::Host(HostOptions options) : options_(std::move(options)) {
  dataDir_ = ResolveDataDir(options_.dataDir);
  std::string why;
  if (!options_.inspect) {
    if (!EnsurePrivateDir(dataDir_, &why))
      Log("Cannot create the data folder " + dataDir_.string() + ": " + why);
    // Taken before the log file is opened, so a second copy writes nothing into the first one's folder.
    switch (FolderLock::Acquire(dataDir_, &lock_, &why)) {
      case FolderLock::Result::kHeld:
        break;
      case FolderLock::Result::kInUse:
        throw DataFolderInUse(why);
      case FolderLock::Result::kFailed:
        // A folder where no lock file can be made cannot hold a save another copy writes either.
        Log("Cannot lock the data folder: " + why + "; going on without the lock");
        break;
    }
    if (options_.logToFile) SetLogFile(dataDir_ / "wordheap.log");
  }
  StartTrace::Mark("host: data folder locked, log open");
  world_ = std::make_unique<World>(options_.seed);
  World& w = *world_;
  // Taken after the lock, like the log. The store is the only system with end-of-frame work, so
  // it may join the others later without anything running in another order.
  if (options_.storeOnWorker)
    openingStore_ = std::async(std::launch::async, [dir = dataDir_, inspect = options_.inspect] {
      auto store = StoreSystem::OpenIn(dir, inspect);
      StartTrace::Mark("store opened (worker)");
      return store;
    });
  else
    w.AddSystem(StoreSystem::OpenIn(dataDir_, options_.inspect));
  physics_ = w.AddSystem(std::make_unique<PhysicsSystem>());
  input_ = w.AddSystem(std::make_unique<InputSystem>());
  // The UI takes its pointer events from the input system, inside the same PreUpdate.
  ui_ = w.AddSystem(std::make_unique<UiSystem>(w));
  tweens_ = w.AddSystem(std::make_unique<TweenSystem>());
  // The real device is added when the first scene is built: the window host opens it meanwhile.
  if (!options_.realAudio) AddAudio();
  StartTrace::Mark("host: store and systems made");
  // A look at the save reads no settings: it must not touch the folder the game plays in.
  AdSettings adSettings = options_.adSettings ? *options_.adSettings
                          : options_.inspect  ? AdSettings{}
                                              : AdSettings::Load(dataDir_, [](const char* name) {
    return static_cast<const char*>(std::getenv(name));
  });
  ads_ = w.AddSystem(std::make_unique<AdSystem>(w, std::move(adSettings)));

  PhysicsSystem* phys = physics_;
  input_->raycast = [phys](const Ray& ray) -> std::optional<RaycastHit> {
    auto hit = phys->Raycast(ray.origin, ray.direction);
    if (!hit || !hit->object) return std::nullopt;
    return RaycastHit{hit->object, hit->point, hit->normal, hit->distance};
  };
  UiSystem* ui = ui_;
  input_->uiHitTest = [ui](const glm::vec2& p) { return ui->HitTest(p); };
  input_->uiPointerDown = [ui](const glm::vec2& p) { ui->PointerDown(p); };
  input_->uiPointerMove = [ui](const glm::vec2& p) { ui->PointerMove(p); };
  input_->uiPointerUp = [ui](const glm::vec2& p) { ui->PointerUp(p); };
  PhysicsSystem::RegisterTypes();
  RegisterType<Camera>();
}

void Host::StartOpeningAudio() {
  if (!options_.realAudio || audio_ || openingAudio_.valid()) return;
  openingAudio_ = std::async(std::launch::async, []() -> std::unique_ptr<AudioBackend> {
    auto backend = SdlMixerBackend::Create();
    StartTrace::Mark("audio device opened (worker)");
    return backend;
  });
}

void Host::AddAudio() {
  if (audio_) return;
  std::unique_ptr<AudioBackend> backend;
  if (openingAudio_.valid()) {
    auto opening = std::make_unique<OpeningAudioBackend>(std::move(openingAudio_));
    if (!opening->Poll()) audioOpening_ = opening.get();
    backend = std::move(opening);
  } else if (options_.realAudio) {
    backend = SdlMixerBackend::Create();
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  audio_ = world_->AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

void Host::AddStore() {
  if (openingStore_.valid()) world_->AddSystem(openingStore_.get());
}

Host::~Host() {
  // A store still opening is closed before the folder's lock goes.
  if (openingStore_.valid()) openingStore_.get();
  world_.reset();
  lock_.reset();  // after the store has written its last changes
}

void Host::ShowStoreNotice() {
  if (notice_) return;
  auto* store = world_->GetSystem<StoreSystem>();
  if (store == nullptr || !store->progressNotSaved()) return;
  GameObject* root = world_->CreateObject("StoreNotice");
  root->AddComponent<Canvas>()->sortOrder = 1000;  // above every scene's own UI
  GameObject* line = world_->CreateObject("StoreNoticeText", root);
  line->AddComponent<RectTransform>()->StretchTop(80.0f, 20.0f, 20.0f);
  auto* text = line->AddComponent<Text>();
  text->text = store->store().readOnly() ? "The saved progress is read-only: progress will not be saved"
                                         : "The data folder cannot be used: progress will not be saved";
  text->fontSize = 34;
  text->color = {1.0f, 0.92f, 0.6f, 1.0f};
  text->outline = true;
  notice_ = root->ref();
}

void Host::SendFocus(bool focused) {
  if (lifecycleHeard) lifecycleHeard(false, focused);
  world_->SendApplicationFocus(focused);
}

void Host::SendPause(bool paused) {
  if (lifecycleHeard) lifecycleHeard(true, paused);
  world_->SendApplicationPause(paused);
}

void Host::SetWindowSize(int width, int height) {
  const glm::ivec2 size{std::max(1, width), std::max(1, height)};
  if (size != windowSize_ && windowSizeHeard) windowSizeHeard(size);
  windowSize_ = size;
  ApplyViewport();
}

void Host::ApplyViewport() {
  // Keep the 9:16 portrait canvas whole, with bars on the long side.
  const int W = windowSize_.x, H = windowSize_.y;
  int w = W, h = W * 16 / 9;
  if (h > H) {
    h = H;
    w = H * 9 / 16;
  }
  viewport_ = {(W - w) / 2, (H - h) / 2, w, h};
  // The UI works in window pixels from the top-left corner.
  ui_->SetViewport(static_cast<float>(viewport_.x), static_cast<float>(H - viewport_.y - viewport_.w),
                   static_cast<float>(viewport_.z), static_cast<float>(viewport_.w));
  for (Camera* c : world_->FindComponents<Camera>(true)) c->SetViewport(viewport_, H);
}

void Host::Start(const std::function<void(World&)>& registerScenes) {
  AddStore();
  AddAudio();
  StartTrace::Mark("audio system added");
  registerScenes(*world_);
  world_->LoadSceneNow(options_.firstScene);
  StartTrace::Mark("first scene loaded");
  ShowStoreNotice();
  ApplyViewport();
}

void Host::HoldFrame() {
  ui_->PreUpdate(*world_);
  input_->PreUpdate(*world_);
}

void Host::StepFrame(float dt) {
  ++framesRun_;
  if (beforeFrame) beforeFrame(dt);
  if (audioOpening_ && audioOpening_->Poll()) audioOpening_ = nullptr;
  // The ad network's events arrive here, between frames, on this thread.
  ads_->BetweenFrames(dt);
  if (ads_->FullScreenShowing()) {
    HoldFrame();
    if (afterFrame) afterFrame();
    return;
  }
  // Cameras made during a frame (a scene load) get the current viewport before they are used.
  world_->ForEachComponent<Camera>(true, [this](Camera& c) {
    if (c.viewport() != viewport_) c.SetViewport(viewport_, windowSize_.y);
  });
  ShowStoreNotice();
  world_->Tick(dt);
  if (afterFrame) afterFrame();
}

void Host::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepFrame(options_.dt);
}

}  // namespace wh

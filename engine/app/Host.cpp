#include "engine/app/Host.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/system/DataDir.h"
#include "engine/tween/Tweens.h"

namespace wh {

Host::Host(HostOptions options) : options_(std::move(options)) {
  dataDir_ = ResolveDataDir(options_.dataDir);
  std::string why;
  if (!EnsurePrivateDir(dataDir_, &why)) Log("Cannot create the data folder " + dataDir_.string() + ": " + why);
  if (options_.logToFile) SetLogFile(dataDir_ / "wordheap.log");
  world_ = std::make_unique<World>(options_.seed);
  world_->AddSystem(StoreSystem::OpenIn(dataDir_));
  world_->AddSystem(std::make_unique<TweenSystem>());
}

Host::~Host() { world_.reset(); }

void Host::Start(const std::function<void(World&)>& registerScenes) {
  registerScenes(*world_);
  world_->LoadSceneNow(options_.firstScene);
}

void Host::StepFrame(float dt) {
  if (beforeFrame) beforeFrame(dt);
  world_->Tick(dt);
  if (afterFrame) afterFrame();
}

void Host::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepFrame(options_.dt);
}

}  // namespace wh

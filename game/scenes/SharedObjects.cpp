#include "game/scenes/SharedObjects.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SoundBank.h"
#include "game/state/SoundManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/prefmanager.h"

namespace {
struct Clips {
  std::vector<std::shared_ptr<const wh::AudioClip>> effects;
  std::shared_ptr<const wh::AudioClip> music;
};
const Clips& SharedClips() {
  static const Clips c = [] {
    Clips out;
    for (auto& clip : MakeEffectClips()) out.effects.push_back(std::make_shared<const wh::AudioClip>(std::move(clip)));
    out.music = std::make_shared<const wh::AudioClip>(MakeMusicLoop());
    return out;
  }();
  return c;
}
}  // namespace

void AddProgressStore(wh::World& w) { w.CreateObject("Prefs")->AddComponent<prefmanager>(); }

SoundManager* AddSoundService(wh::World& w) {
  wh::GameObject* root = w.CreateObject("SoundManager");
  // The sources live below the service, so they survive loads with it.
  wh::GameObject* musicObj = w.CreateObject("Music", root);
  auto* music = musicObj->AddComponent<wh::AudioSource>();
  music->clip = SharedClips().music;
  music->loop = true;
  wh::GameObject* soundObj = w.CreateObject("Sound", root);
  auto* sound = soundObj->AddComponent<wh::AudioSource>();
  auto* sm = root->AddComponent<SoundManager>();
  sm->music = music->ref<wh::AudioSource>();
  sm->sound = sound->ref<wh::AudioSource>();
  sm->audioClip = SharedClips().effects;
  return sm;
}

void AddSoundSettings(wh::World& w) { w.CreateObject("SoundSettings")->AddComponent<SoundSettings>(); }

wh::GameObject* AddCanvas(wh::World& w) {
  wh::GameObject* c = w.CreateObject("Canvas");
  c->AddComponent<wh::Canvas>();
  auto* rt = c->AddComponent<wh::RectTransform>();
  rt->sizeDelta = wh::Canvas::kReferenceSize;
  return c;
}

/*
 * Creates the objects a scene sets up around its own content: the progress store, the sound
 * service, the sound settings and the canvas. Each function makes new objects on every call and
 * does not look for existing ones.
 */
#include "game/scenes/SharedObjects.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameClips.h"
#include "game/state/SoundManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/prefmanager.h"

void AddProgressStore(wh::World& w) { w.CreateObject("Prefs")->AddComponent<prefmanager>(); }

SoundManager* AddSoundService(wh::World& w, const GameClips& clips) {
  wh::GameObject* root = w.CreateObject("SoundManager");
  // The sources live below the service, so they survive loads with it.
  wh::GameObject* musicObj = w.CreateObject("Music", root);
  auto* music = musicObj->AddComponent<wh::AudioSource>();
  music->clip = clips.music;
  music->loop = true;
  wh::GameObject* soundObj = w.CreateObject("Sound", root);
  // This source gets no clip of its own: the effects go to the service as a table, while the music
  // source loops a single clip.
  auto* sound = soundObj->AddComponent<wh::AudioSource>();
  auto* sm = root->AddComponent<SoundManager>();
  sm->music = music->ref<wh::AudioSource>();
  sm->sound = sound->ref<wh::AudioSource>();
  sm->audioClip = clips.effects;
  return sm;
}

void AddSoundSettings(wh::World& w) { w.CreateObject("SoundSettings")->AddComponent<SoundSettings>(); }

wh::GameObject* AddCanvas(wh::World& w) {
  wh::GameObject* c = w.CreateObject("Canvas");
  c->AddComponent<wh::Canvas>();
  auto* rt = c->AddComponent<wh::RectTransform>();
  // Children placed with kit::Ui are therefore laid out in reference units, not in screen pixels.
  rt->sizeDelta = wh::Canvas::kReferenceSize;
  return c;
}

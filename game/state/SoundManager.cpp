#include "game/state/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/SoundEffects.h"

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Describe(wh::TypeBuilder<SoundManager>& t) {
  t.Static("instance", &SoundManager::instance)
      .Field("music", &SoundManager::music)
      .Field("sound", &SoundManager::sound)
      .ReadOnly("audioClip",
                [](SoundManager& s) {
                  // The effect table by clip name (null for an empty entry); clips are content.
                  wh::Json a = wh::Json::array();
                  for (const auto& c : s.audioClip) a.push_back(c ? wh::Json(c->name) : wh::Json(nullptr));
                  return a;
                })
      .Method("PlaySound", &SoundManager::PlaySound)
      .Method("OpenKindButton", &SoundManager::OpenKindButton)
      .Method("CloseKindButton", &SoundManager::CloseKindButton)
      .Method("OnOffSound", &SoundManager::OnOffSound)
      .Method("OnOffMusic", &SoundManager::OnOffMusic)
      .Property(
          "soundVolume", [](SoundManager& s) { return s.sound ? s.sound->volume() : 0.0f; },
          [](SoundManager& s, float v) { s.OnOffSound(v); })
      .Property(
          "musicVolume", [](SoundManager& s) { return s.music ? s.music->volume() : 0.0f; },
          [](SoundManager& s, float v) { s.OnOffMusic(v); });
}

void SoundManager::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    gameObject().world().Destroy(&gameObject());
  }
  gameObject().DontDestroyOnLoad();
}

void SoundManager::Start() {
  // Only the surviving service plays the music; a copy that is removing itself stays quiet.
  if (instance == this && music && music->clip) music->Play();
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(int idSound) {
  if (idSound < 0 || idSound >= static_cast<int>(audioClip.size()) || !audioClip[static_cast<size_t>(idSound)]) {
    wh::Log("Sound effect " + std::to_string(idSound) + " has no clip");
    return;
  }
  auto& clip = audioClip[static_cast<size_t>(idSound)];
  // The audio layer's record names a one-shot by its clip's tag, and the effect number is the
  // name the automation and the tests ask for; a clip handed in untagged is tagged once here.
  if (clip->tag != idSound) {
    auto tagged = std::make_shared<wh::AudioClip>(*clip);
    tagged->tag = idSound;
    clip = std::move(tagged);
  }
  if (sound) sound->PlayOneShot(*clip, 1.0f);
}

void SoundManager::OpenKindButton() {
  if (instance) instance->PlaySound(static_cast<int>(Sfx::Open));
}

void SoundManager::CloseKindButton() {
  if (instance) instance->PlaySound(static_cast<int>(Sfx::Close));
}

void SoundManager::OnOffSound(float volume) {
  if (sound) sound->SetVolume(volume);
}

void SoundManager::OnOffMusic(float volume) {
  if (music) music->SetVolume(volume);
}

void ClickOpen() {
  if (SoundManager::instance) SoundManager::instance->OpenKindButton();
}

// The named effects are played here, beside the table they index, so that the names' header
// needs nothing of the service.
void PlaySfx(Sfx effect) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(static_cast<int>(effect));
}

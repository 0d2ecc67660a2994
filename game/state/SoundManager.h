// The game's one sound service: a music source, an effects source and the effect table played
// by number. The first one lives across scene loads; later ones remove themselves.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace wh {
class AudioSource;
}

// The open-button click (effect 2) through the live service, from anywhere.
void ClickOpen();

class SoundManager : public wh::Behaviour<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static void Describe(wh::TypeBuilder<SoundManager>& t);

  static SoundManager* instance;

  wh::Ref<wh::AudioSource> music;
  wh::Ref<wh::AudioSource> sound;
  std::vector<std::shared_ptr<const wh::AudioClip>> audioClip;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlaySound(int idSound);
  void OpenKindButton();
  void CloseKindButton();
  void OnOffSound(float volume);
  void OnOffMusic(float volume);
};

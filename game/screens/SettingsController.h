// The settings screen: the two stored sound toggles, the how-to-play panel, the privacy-policy
// and store-page links, Back, and three language buttons that only click (the game has one
// language). It slides in when shown and out on Back.
#pragma once
#include <memory>
#include <string>

#include "game/ui/Panel.h"

namespace wh {
class UiImage;
struct Sprite;
}  // namespace wh

class SettingsController : public Panel<SettingsController> {
 public:
  static constexpr const char* kTypeName = "SettingsController";
  static void Describe(wh::TypeBuilder<SettingsController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  std::string PrivacyPolicyLink;
  std::string RateusLink;
  wh::Ref<wh::UiImage> Sound, Music;
  std::shared_ptr<const wh::Sprite> On, Off;
  wh::Ref<wh::GameObject> HowToPlayScreen;

  void Start() override;

  // "Privacy Policy", "RateUs", "HowToPlay", "Sound", "Music", "Back", "English", "Japan",
  // "Germany"; any other name only clicks.
  void OnBtnClick(const std::string& name);
  void OnSoundBtnClick();
  void OnMusicBtnClick();
};

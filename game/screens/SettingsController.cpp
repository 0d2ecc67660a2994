/*
 * Routes each button by its name: links go to the system opener, toggles to SoundToggles, Back to
 * the panel's pop-out. The class keeps no on/off state of its own; the stored settings decide, and
 * it only lends SoundToggles its icons and sprites.
 */
#include "game/screens/SettingsController.h"

#include "engine/system/OpenUrl.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/screens/SoundToggles.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"

namespace {
// A null sprite reads as an empty name, so On and Off can be inspected before they are set.
std::string SpriteName(const std::shared_ptr<const wh::Sprite>& s) {
  return s ? s->name : std::string();
}
}  // namespace

void SettingsController::Describe(wh::TypeBuilder<SettingsController>& t) {
  using C = SettingsController;
  DescribePanel(t);
  t.Field("PrivacyPolicyLink", &C::PrivacyPolicyLink)
      .Field("RateusLink", &C::RateusLink)
      .Field("Sound", &C::Sound)
      .Field("Music", &C::Music)
      .ReadOnly("On", [](C& c) { return SpriteName(c.On); })
      .ReadOnly("Off", [](C& c) { return SpriteName(c.Off); })
      .Field("HowToPlayScreen", &C::HowToPlayScreen)
      .Method("OnBtnClick", &C::OnBtnClick)
      .Method("OnSoundBtnClick", &C::OnSoundBtnClick)
      .Method("OnMusicBtnClick", &C::OnMusicBtnClick);
}

void SettingsController::Start() {
  // Brings the icons and the volumes in line with the stored settings before the first toggle.
  SoundToggles::Apply({Sound, Music, On, Off});
}

void SettingsController::OnSoundBtnClick() {
  // The braces fill SoundToggles::Icons by position: sound icon, music icon, on sprite, off
  // sprite.
  SoundToggles::Toggle(SoundToggles::Channel::Effects, {Sound, Music, On, Off});
}
void SettingsController::OnMusicBtnClick() {
  SoundToggles::Toggle(SoundToggles::Channel::Music, {Sound, Music, On, Off});
}

void SettingsController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name == "Privacy Policy") {
    wh::OpenUrl(PrivacyPolicyLink);
  } else if (name == "RateUs") {
    wh::OpenUrl(RateusLink);
  } else if (name == "HowToPlay") {
    // Without a panel the click has already sounded and nothing else happens.
    if (!HowToPlayScreen) return;
    // In front, too: whoever opened the settings may have moved them over the panel.
    MoveToFront(*HowToPlayScreen);
    // The panel's own pop-in runs the same slide; the two end together.
    gameObject()
        .world()
        .GetSystem<wh::TweenSystem>()
        ->MoveLocalX(HowToPlayScreen.get(), 0.0f, enteryTime)
        .SetEase(wh::Ease::OutElastic, overShoot, period);
  } else if (name == "Sound") {
    OnSoundBtnClick();
  } else if (name == "Music") {
    OnMusicBtnClick();
  } else if (name == "Back") {
    PopOut();
  }
  // "English", "Japan" and "Germany": the click is all.
}

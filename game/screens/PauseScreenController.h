// The pause screen: Resume (the countdown runs again unless the match has ended), Restart and
// Home behind the leaves, the one-page how-to-play panel, the settings screen and the two
// stored sound toggles. Unlike the other panels it does not slide: it stands in place from the
// frame it is opened, and Resume hides it at once.
// After Restart or Home its buttons are spent: the scene is about to change, and a second
// choice would load a second time.
#pragma once
#include <memory>
#include <string>

#include "game/ui/Panel.h"

namespace wh {
class UiImage;
struct Sprite;
}  // namespace wh
class Timer;

class PauseScreenController : public Panel<PauseScreenController> {
 public:
  static constexpr const char* kTypeName = "PauseScreenController";
  static void Describe(wh::TypeBuilder<PauseScreenController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  wh::Ref<Timer> timer;
  wh::Ref<wh::UiImage> Sound, Music;
  std::shared_ptr<const wh::Sprite> On, Off;
  wh::Ref<wh::GameObject> HowToPlayScreen;
  wh::Ref<wh::GameObject> LeavesAnimationScreen;
  // Opened by "Settings"; the menu's settings screen, built by the same builder.
  wh::Ref<wh::GameObject> SettingsScreen;

  void Start() override;
  void OnEnable() override;

  // "Resume", "Restart", "Home", "HowToPlay", "Settings", "Sound", "Music".
  void OnBtnClick(const std::string& name);
  void OnSoundBtnClick();
  void OnMusicBtnClick();

  bool leaving() const { return leaving_; }

  void LoadMenu();
  static constexpr wh::InvokeHandle kLoadMenu{"LoadMenu", &PauseScreenController::LoadMenu};
  void RestartLevel();
  static constexpr wh::InvokeHandle kRestartLevel{"RestartLevel", &PauseScreenController::RestartLevel};

 private:
  bool leaving_ = false;
};

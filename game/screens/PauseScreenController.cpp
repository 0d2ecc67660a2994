/*
 * Turns button names into actions on the paused match. OnBtnClick raises another panel, flips a
 * sound channel, resumes through MenuManager::instance, or starts a delayed departure with Invoke.
 * Once a departure begins, leaving_ stays true for the rest of this controller's life, so the next
 * match needs a newly built one.
 */
#include "game/screens/PauseScreenController.h"

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/SoundToggles.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"

namespace {
// The leaves need this long to close over the screen before the scene changes.
constexpr float kLeavesCloseTime = 2.0f;
// A null sprite reads as an empty name, so Describe's getters work before the pictures are set.
std::string SpriteName(const std::shared_ptr<const wh::Sprite>& s) {
  return s ? s->name : std::string();
}
}  // namespace

void PauseScreenController::Describe(wh::TypeBuilder<PauseScreenController>& t) {
  using C = PauseScreenController;
  DescribePanel(t);
  t.Field("timer", &C::timer)
      .Field("Sound", &C::Sound)
      .Field("Music", &C::Music)
      .ReadOnly("On", [](C& c) { return SpriteName(c.On); })
      .ReadOnly("Off", [](C& c) { return SpriteName(c.Off); })
      .Field("HowToPlayScreen", &C::HowToPlayScreen)
      .Field("LeavesAnimationScreen", &C::LeavesAnimationScreen)
      .Field("SettingsScreen", &C::SettingsScreen)
      .ReadOnly("leaving", [](C& c) { return c.leaving_; })
      .Method("OnBtnClick", &C::OnBtnClick)
      .Method("OnSoundBtnClick", &C::OnSoundBtnClick)
      .Method("OnMusicBtnClick", &C::OnMusicBtnClick)
      .Invokable(kLoadMenu)
      .Invokable(kRestartLevel);
}

// Only x is reset; y and z keep the values the panel was given.
void PauseScreenController::OnEnable() {
  glm::vec3 at = gameObject().transform().localPosition();
  at.x = 0.0f;
  gameObject().transform().SetLocalPosition(at);
}

void PauseScreenController::Start() {
  SoundToggles::Apply({Sound, Music, On, Off});
}

void PauseScreenController::OnSoundBtnClick() {
  SoundToggles::Toggle(SoundToggles::Channel::Effects, {Sound, Music, On, Off});
}
void PauseScreenController::OnMusicBtnClick() {
  SoundToggles::Toggle(SoundToggles::Channel::Music, {Sound, Music, On, Off});
}

void PauseScreenController::OnBtnClick(const std::string& name) {
  ClickOpen();
  // These four names are tested before leaving_, so they still work while the leaves close.
  if (name == "HowToPlay") {
    if (HowToPlayScreen) MoveToFront(*HowToPlayScreen);
  } else if (name == "Settings") {
    if (SettingsScreen) MoveToFront(*SettingsScreen);
  } else if (name == "Sound") {
    OnSoundBtnClick();
  } else if (name == "Music") {
    OnMusicBtnClick();
  } else if (leaving_) {
    // Resume, Restart and Home are spent once the leaves are closing.
  } else if (name == "Resume") {
    MenuManager* flow = MenuManager::instance;
    // Without a match flow nothing is resumed, yet the panel still closes.
    if (flow) {
      flow->ResumeGame();
      flow->ResumeCountdown();
    }
    gameObject().SetActive(false);
  } else if (name == "Restart" || name == "Home") {
    // Set before the wait, so a second press during the 2 seconds falls into the leaving_ branch
    // above and is dropped.
    leaving_ = true;
    if (LeavesAnimationScreen) MoveToFront(*LeavesAnimationScreen);
    Invoke(name == "Home" ? kLoadMenu : kRestartLevel, kLeavesCloseTime);
  }
}

void PauseScreenController::RestartLevel() {
  // The saved level is untouched, so the same level starts again.
  SceneFlow::Load(gameObject().world(), SceneFlow::kMatchScene);
}

void PauseScreenController::LoadMenu() {
  gameObject().SetActive(false);
  // The routine is started on the HUD because this panel has just been made inactive; with no HUD,
  // the panel hides and nothing else happens here.
  if (GamePlayController* hud = GamePlayController::instance)
    hud->StartCoroutine(GamePlayController::kAnimateOut);
}

/*
 * Lays out the pause card and connects it to its controller. Every button except the wheel's goes
 * through one handler, OnBtnClick, which tells them apart by name, so the names given here must
 * match the strings it compares. The how-to-play panel is built last, and the controller keeps a
 * Ref to it for opening later.
 */
#include "game/screens/PauseScreen.h"

#include "game/match/Timer.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/HowtoPlayScreen.h"
#include "game/screens/PauseScreenController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{820.0f, 1300.0f};
constexpr glm::vec2 kResumePos{0.0f, 330.0f}, kResumeSize{520.0f, 140.0f};
constexpr glm::vec2 kButtonSize{520.0f, 120.0f};
// The four rows step down by 135 (175, 40, -95, -230), which leaves 15 between buttons 120 tall.
constexpr glm::vec2 kRestartPos{0.0f, 175.0f}, kHomePos{0.0f, 40.0f}, kHowToPos{0.0f, -95.0f},
    kSettingsPos{0.0f, -230.0f};
constexpr glm::vec2 kToggleSize{300.0f, 120.0f};
// The toggles sit at x -165 and 165; at 300 wide they leave a gap of 30 between them.
constexpr float kToggleColumn = 165.0f, kToggleRowY = -390.0f;
// The prize wheel's opener: the scene binds it to the wheel panel it builds.
constexpr glm::vec2 kWheelPos{0.0f, -540.0f}, kWheelSize{520.0f, 120.0f};
}  // namespace

PauseScreenController* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        Timer& timer) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<PauseScreenController>(w, canvas, art, "PauseScreen", "PAUSED", kCardSize, &card);
  c->timer = timer.ref<Timer>();
  // Set before the toggles are built, because both take c->On as their first picture.
  c->On = art.buttonGreen;
  c->Off = art.buttonOrange;
  auto bind = [&](wh::Button* b) {
    BindClick(*b, *c, &PauseScreenController::OnBtnClick);
    return b;
  };
  wh::Button* resume =
      bind(TextButton(w, card, "Resume", "RESUME", kResumePos, kResumeSize, art.buttonGreen));
  // BackAction gets the Resume button, so going back leaves the pause the way Resume does.
  c->gameObject().AddComponent<BackAction>()->button = resume->ref<wh::Button>();
  bind(TextButton(w, card, "Restart", "RESTART", kRestartPos, kButtonSize, art.buttonOrange));
  bind(TextButton(w, card, "Home", "HOME", kHomePos, kButtonSize, art.buttonBlue));
  bind(TextButton(w, card, "HowToPlay", "HOW TO PLAY", kHowToPos, kButtonSize, art.buttonPurple));
  bind(TextButton(w, card, "Settings", "SETTINGS", kSettingsPos, kButtonSize, art.buttonPurple));
  // Each toggle's own picture is its icon: green for on, orange for off.
  auto icon = [](wh::Button* b) { return b->gameObject().GetComponent<wh::UiImage>()->ref<wh::UiImage>(); };
  c->Sound =
      icon(bind(TextButton(w, card, "Sound", "SOUND", {-kToggleColumn, kToggleRowY}, kToggleSize, c->On)));
  c->Music =
      icon(bind(TextButton(w, card, "Music", "MUSIC", {kToggleColumn, kToggleRowY}, kToggleSize, c->On)));
  TextButton(w, card, "Wheel", "PRIZE WHEEL", kWheelPos, kWheelSize, art.buttonBlue);
  c->HowToPlayScreen = BuildHowtoPlayScreen(w, canvas, art)->gameObject().ref();
  return c;
}

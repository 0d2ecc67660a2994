#include "game/screens/PauseScreen.h"

#include "game/match/Timer.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/MenuManager.h"
#include "game/screens/PauseScreenController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{820.0f, 1040.0f};
constexpr glm::vec2 kResumePos{0.0f, 260.0f}, kResumeSize{520.0f, 140.0f};
constexpr glm::vec2 kRestartPos{0.0f, 90.0f}, kHomePos{0.0f, -70.0f}, kButtonSize{520.0f, 130.0f};
constexpr glm::vec2 kToggleSize{340.0f, 110.0f};
constexpr float kToggleColumn = 185.0f, kSoundRowY = -240.0f, kMusicRowY = -380.0f;
}  // namespace

PauseScreenController* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        MenuManager& flow, Timer& timer) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<PauseScreenController>(w, canvas, art, "PauseScreen", "PAUSED", kCardSize, &card);
  c->timer = timer.ref<Timer>();
  wh::Button* resume = TextButton(w, card, "Resume", "RESUME", kResumePos, kResumeSize, art.buttonGreen);
  BindClick(*resume, *c, &PauseScreenController::OnBtnClick);
  c->gameObject().AddComponent<BackAction>()->button = resume->ref<wh::Button>();
  BindClick(*TextButton(w, card, "Restart", "RESTART", kRestartPos, kButtonSize, art.buttonOrange),
            *c, &PauseScreenController::OnBtnClick);
  BindClick(*TextButton(w, card, "Home", "HOME", kHomePos, kButtonSize, art.buttonBlue), *c,
            &PauseScreenController::OnBtnClick);
  const struct {
    const char* name;
    const char* label;
    glm::vec2 pos;
    void (MenuManager::*handler)();
  } toggles[] = {{"SoundOn", "SOUND ON", {-kToggleColumn, kSoundRowY}, &MenuManager::SoundOn},
                 {"SoundOff", "SOUND OFF", {kToggleColumn, kSoundRowY}, &MenuManager::SoundOff},
                 {"MusicOn", "MUSIC ON", {-kToggleColumn, kMusicRowY}, &MenuManager::MusicOn},
                 {"MusicOff", "MUSIC OFF", {kToggleColumn, kMusicRowY}, &MenuManager::MusicOff}};
  for (const auto& t : toggles)
    BindClick(*TextButton(w, card, t.name, t.label, t.pos, kToggleSize, art.buttonPurple), flow, t.handler);
  return c;
}

/*
 * Builds the match HUD as one root with a top and a bottom bar. The controller on the root gets
 * references to the bars and to the counter and level texts, while the returned HudParts carries
 * what the scene needs, such as the clock text and the buttons. BindPowerUps takes the same
 * HudParts later, once the match controller exists.
 */
#include "game/screens/HudScreen.h"

#include "game/match/GameManager.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/GamePlayController.h"
#include "game/ui/BackKey.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
// The HUD rests off to the right and slides in when the scene starts.
constexpr glm::vec2 kRootPos{2000.0f, -179.0f}, kRootSize{1080.0f, 1920.0f};
constexpr glm::vec2 kTopSize{1060.0f, 200.0f}, kBottomSize{1060.0f, 190.0f};
constexpr glm::vec2 kChipSize{230.0f, 86.0f}, kChipIconPos{-88.0f, 0.0f}, kChipIconSize{92.0f, 92.0f};
constexpr glm::vec2 kChipValuePos{22.0f, 2.0f}, kChipValueSize{160.0f, 80.0f};
constexpr int kChipFont = 46;
constexpr glm::vec2 kCoinsPos{-270.0f, -22.0f}, kStarsPos{270.0f, -22.0f};
constexpr glm::vec2 kLevelPos{0.0f, 48.0f}, kLevelSize{320.0f, 60.0f};
constexpr int kLevelFont = 40;
constexpr glm::vec4 kLevelColour{1.0f, 0.9f, 0.5f, 1.0f};
constexpr glm::vec2 kTimePos{0.0f, -28.0f}, kTimeSize{260.0f, 90.0f};
constexpr int kTimeFont = 64;
// The buttons centre at x -390, -130, 130 and 390. The outer ones reach 390 + 75 = 465, inside the
// bar's half width of 530.
constexpr float kPowerUpLeft = -390.0f, kPowerUpStep = 260.0f, kPowerUpY = 4.0f, kPowerUpSize = 150.0f;
constexpr glm::vec2 kBadgePos{52.0f, -48.0f}, kBadgeSize{70.0f, 70.0f}, kCountPos{0.0f, 2.0f};
constexpr int kCountFont = 40;
constexpr glm::vec2 kPausePos{-440.0f, -20.0f}, kHelpPos{440.0f, -20.0f};
constexpr float kCornerButtonSize = 120.0f;

// Builds one total: a plate, an icon at its left and a number that starts at "0". `value` is
// written without a test and must not be null; `iconObj` may be null when the caller has no use
// for the icon.
wh::GameObject* Chip(wh::World& w, wh::GameObject* parent, const Sprites& art, const std::string& name,
                     glm::vec2 pos, std::shared_ptr<const wh::Sprite> icon, wh::Text** value,
                     wh::GameObject** iconObj) {
  wh::GameObject* chip = Ui(w, parent, name, pos, kChipSize);
  AddImage(chip, art.chip, kWhite, true);
  wh::GameObject* ic = Ui(w, chip, "Icon", kChipIconPos, kChipIconSize);
  AddImage(ic, std::move(icon));
  *value = Label(w, chip, "Value", "0", kChipValuePos, kChipValueSize, kChipFont, kWhite, true);
  if (iconObj) *iconObj = ic;
  return chip;
}
}  // namespace

HudParts BuildHud(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art) {
  HudParts hud;
  // The root's y adds to that of the bars: the top one stands at 1029 - 179 = 850 and the bottom
  // one at -687 - 179 = -866, so changing it moves both.
  wh::GameObject* root = Ui(w, canvas, "HUD", kRootPos, kRootSize);
  wh::GameObject* top = Ui(w, root, "Top", {0.0f, GamePlayController::kTopInY}, kTopSize);
  AddImage(top, art.bar, kWhite, true);
  wh::Text* coins = nullptr;
  wh::Text* stars = nullptr;
  Chip(w, top, art, "Coins", kCoinsPos, art.coin, &coins, nullptr);
  Chip(w, top, art, "Stars", kStarsPos, art.star, &stars, &hud.starIcon);
  wh::Text* level = Label(w, top, "Level", "LEVEL", kLevelPos, kLevelSize, kLevelFont, kLevelColour);
  hud.timeText = Label(w, top, "Time", "05:00", kTimePos, kTimeSize, kTimeFont, kWhite);
  wh::GameObject* bottom = Ui(w, root, "Buttom", {0.0f, GamePlayController::kBottomInY}, kBottomSize);
  AddImage(bottom, art.bar, kWhite, true);
  wh::Text* counts[4] = {};
  wh::Button* buttons[4] = {};
  // Icons, names, buttons and counts share one index per power-up. A new order here must also be
  // carried into the assignments by index below.
  const std::shared_ptr<const wh::Sprite> icons[4] = {art.pencil, art.eraser, art.clock, art.shuffle};
  const char* names[4] = {"Pencil", "Eraser", "Clock", "Shuffle"};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 pos{kPowerUpLeft + kPowerUpStep * static_cast<float>(i), kPowerUpY};
    buttons[i] = IconButton(w, bottom, names[i], pos, kPowerUpSize, icons[i]);
    wh::GameObject* badge = Ui(w, &buttons[i]->gameObject(), "Badge", kBadgePos, kBadgeSize);
    AddImage(badge, art.circle, kRed);
    counts[i] = Label(w, badge, "Count", "0", kCountPos, kBadgeSize, kCountFont, kWhite);
  }
  auto* c = root->AddComponent<GamePlayController>();
  c->Top = top->ref();
  c->Buttom = bottom->ref();
  // The stocks are not in the controller's declaration order: index 1, the eraser, shows Restorers
  // and index 2, the clock, shows Timers. Swapping them would put each stock on the other's badge.
  c->Hints = counts[0]->ref<wh::Text>();
  c->Restorers = counts[1]->ref<wh::Text>();
  c->Timers = counts[2]->ref<wh::Text>();
  c->AirBlows = counts[3]->ref<wh::Text>();
  c->TotalCoins = coins->ref<wh::Text>();
  c->TotalStars = stars->ref<wh::Text>();
  c->levelNumber = level->ref<wh::Text>();
  hud.controller = c;
  hud.pencil = buttons[0];
  hud.eraser = buttons[1];
  hud.clock = buttons[2];
  hud.shuffle = buttons[3];
  // Only Help is bound in this function; Pause is handed out through HudParts and given to the
  // back key as its fallback.
  hud.pause = IconButton(w, top, "Pause", kPausePos, kCornerButtonSize, art.pause);
  hud.help = IconButton(w, top, "Help", kHelpPos, kCornerButtonSize, art.help);
  BindClick(*hud.help, *c, &GamePlayController::OnBtnClick);
  auto* back = root->AddComponent<BackKey>();
  back->canvas = canvas->ref();
  back->fallback = hud.pause->ref<wh::Button>();
  return hud;
}

void BindPowerUps(const HudParts& hud, GameManager& gm) {
  // The parts default to null, so a button that was not built is skipped.
  if (hud.pencil) BindClick(*hud.pencil, gm, &GameManager::PencilPowerup);
  if (hud.eraser) BindClick(*hud.eraser, gm, &GameManager::EraserPowerup);
  if (hud.clock) BindClick(*hud.clock, gm, &GameManager::ClockPowerup);
  if (hud.shuffle) BindClick(*hud.shuffle, gm, &GameManager::ShufflePowerup);
}

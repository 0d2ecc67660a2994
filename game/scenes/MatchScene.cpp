/*
 * Assembles one level's scene from builder calls, then joins the pieces by references. The stage
 * and the first canvas screens come first, next the match flow, match controller and timer, and
 * after them the wiring that hands these the objects they work on. Many builders return the object
 * or controller to wire up, so a builder has to run before the lines that use its result. Buttons
 * that lead from one screen to another are bound here too.
 */
#include "game/scenes/MatchScene.h"

#include "game/ads/AdManager.h"
#include "game/content/GameData.h"
#include "game/content/Templates.h"
#include "game/economy/InGameShopScreen.h"
#include "game/match/ComboBarController.h"
#include "game/match/GameManager.h"
#include "game/match/OutlineSelection.h"
#include "game/match/Timer.h"
#include "game/economy/FortuneSpinWheelScreen.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/PowerUpStage.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SharedObjects.h"
#include "game/screens/ComboBarScreen.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/HowToPlayPagesScreen.h"
#include "game/screens/HudScreen.h"
#include "game/screens/LeavesAnimationNextButton.h"
#include "game/screens/LeavesScreen.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/LevelFailedScreen.h"
#include "game/screens/MenuManager.h"
#include "game/screens/NotEnoughCoinsScreen.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/SceneCoverScreen.h"
#include "game/screens/UnlockedNewItemsPictures.h"
#include "game/screens/UnlockedNewItemsScreen.h"
#include "game/screens/UiUtil.h"
#include "game/ui/ClickBinding.h"

namespace {
constexpr glm::vec2 kFullScreen{1080.0f, 1920.0f};
constexpr int kMilestones = 10;

// The level records as the match controller reads them: letter indices become templates.
void AddLevels(GameManager& gm, const std::vector<LevelRecord>& records) {
  // With n templates the valid indices are 0 to n - 1; an index of -1 or n becomes a null
  // reference instead of being dropped, which keeps the later letters of the word at their places.
  for (const LevelRecord& rec : records) {
    GameManager::Level level;
    for (int idx : rec.letters)
      level.level.push_back(idx >= 0 && idx < static_cast<int>(gm.letterTemplates.size())
                                ? gm.letterTemplates[static_cast<size_t>(idx)]
                                : wh::Ref<wh::GameObject>());
    level.itemNo = rec.itemNo;
    gm.dataLevel.push_back(std::move(level));
  }
}
}  // namespace

void BuildMatchScene(wh::World& w, const GameContent& content) {
  const kit::Sprites& art = *content.sprites;
  AddProgressStore(w);
  AddSoundService(w, *content.clips);
  w.CreateObject("AdManager")->AddComponent<AdManager>();
  AddSoundSettings(w);
  BuildSceneCover(w);
  BuildStage(w);
  wh::GameObject* targetBar = BuildTileBar(w);
  wh::GameObject* levelLayout = BuildWordRow(w);

  wh::GameObject* canvas = AddCanvas(w);
  // Star images fly in their own layer, over the 3D view and under the bars.
  wh::GameObject* starLayer = kit::Ui(w, canvas, "StarLayer", {0.0f, 0.0f}, kFullScreen);
  ComboBarController* combo = BuildComboBar(w, canvas, art);
  HudParts hud = BuildHud(w, canvas, art);
  wh::GameObject* howTo = BuildHowToPlayPagesScreen(w, canvas, art);
  UnlockedNewItemsController* newItemsScreen = BuildUnlockedNewItemsScreen(w, canvas, art);
  wh::GameObject* newItems = &newItemsScreen->gameObject();
  LevelCompletedController* winScreen = BuildLevelCompletedScreen(w, canvas, art);
  wh::GameObject* win = &winScreen->gameObject();
  LevelFailedController* loseScreen = BuildLevelFailedScreen(w, canvas, art);
  wh::GameObject* lose = &loseScreen->gameObject();
  InGameShopSceenController* shopScreen = BuildInGameShopScreen(w, canvas, art);
  wh::GameObject* shop = &shopScreen->gameObject();
  // The HUD's star total also opens the shop.
  BindOpener(hud.starIcon->transform().parent()->gameObject(), shopScreen->gameObject());
  wh::GameObject* noCoins = &BuildNotEnoughCoinsScreen(w, canvas, art)->gameObject();

  // The match flow, then the match controller, then the countdown that reads its level number.
  auto* flow = w.CreateObject("MenuManager")->AddComponent<MenuManager>();
  auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
  auto* timer = w.CreateObject("Timer")->AddComponent<Timer>();
  timer->timeText = hud.timeText->ref<wh::Text>();
  // The pause screen takes the timer by reference, so it is built after the timer and apart from
  // the earlier screens.
  PauseScreenController* pauseScreen = BuildPauseScreen(w, canvas, art, *timer);
  wh::GameObject* pause = &pauseScreen->gameObject();
  pauseScreen->SettingsScreen = BuildSettingsScreen(w, canvas, art)->gameObject().ref();
  FortuneSpinWheelController* wheel = BuildFortuneSpinWheelScreen(w, canvas, art);
  // The button is looked up by its path inside the pause screen; if the names there change, the
  // wheel is still built but this opener is left unbound.
  if (wh::Transform* opener = pause->transform().Find("Card/Wheel")) BindOpener(opener->gameObject(), wheel->gameObject());
  // The pause button belongs to the HUD but its click goes to the match flow, which did not exist
  // yet when the HUD was built.
  BindClick(*hud.pause, *flow, &MenuManager::PauseGame);

  flow->howToPlayScreen = howTo->ref();
  flow->losePopup = lose->ref();
  flow->WinPopup = win->ref();
  flow->pauseScreen = pause->ref();
  // The same timer goes to the pause screen, the match flow and the match controller, so all three
  // work on one clock.
  flow->timer = timer->ref<Timer>();
  flow->totalPointText = hud.controller->TotalStars;
  flow->totalGoldText = hud.controller->TotalCoins;
  flow->LevelFailedNotECoins = noCoins->ref();
  flow->UnlockedNewItemsScreen = newItems->ref();

  // The order of the letter templates matters: a level record names its letters by their position
  // in this list.
  for (wh::GameObject* t : MakeLetterTemplates(w)) gm->letterTemplates.push_back(t->ref());
  for (wh::GameObject* t : MakeItemTemplates(w)) gm->itemTemplates.push_back(t->ref());
  // Runs after the letter templates are in, or every index would be out of range and every letter
  // null.
  AddLevels(*gm, content.levels);
  gm->levelLayout = levelLayout->ref();
  gm->targetBar = targetBar->ref();
  gm->starIcon = art.star;
  gm->starEnd = hud.starIcon->ref();
  gm->parentUI = starLayer->ref();
  // This and the burst below are templates made under the world's template holder, not objects of
  // the level itself.
  gm->starPoint = MakeStarPointTemplate(w)->ref();
  gm->match3ExplosionVFX = MakeBurstTemplate(w)->ref();
  gm->comboBarController = combo->ref<ComboBarController>();
  gm->timer = timer->ref<Timer>();
  // The two sides use different names for the same amounts: the pencil's is shown by Hints, the
  // eraser's by Restorers, the clock's by Timers and the shuffle's by AirBlows.
  gm->pencilAmountText = hud.controller->Hints;
  gm->eraserAmountText = hud.controller->Restorers;
  gm->clockAmountText = hud.controller->Timers;
  gm->shuffleAmountText = hud.controller->AirBlows;
  gm->eraserSpawnLocation = BuildEraserDropPoints(w)->ref();
  gm->windEffect = BuildWindEffect(w)->ref();
  BindPowerUps(hud, *gm);

  gm->InGameShowScreen = shop->ref();

  // The leaves cover that the result screens close over the screen before a scene change.
  wh::GameObject* leaves =
      &LeavesScreen::Build<LeavesAnimationNextButton>(w, canvas, "LeavesAnimationScreen")->gameObject();
  // One leaves cover serves the win, lose and pause screens.
  winScreen->LeavesAnimationScreen = leaves->ref();
  loseScreen->LeavesAnimationScreen = leaves->ref();
  pauseScreen->LeavesAnimationScreen = leaves->ref();
  // Six pictures for each of the ten milestones, from the templates in the order they unlock.
  newItemsScreen->allitemsSprites = UnlockedNewItemsPictures::Of(
      gm->itemTemplates,
      static_cast<size_t>(UnlockedNewItemsController::kPicturesPerMilestone) * kMilestones);

  w.CreateObject("Selection")->AddComponent<OutlineSelection>();
}

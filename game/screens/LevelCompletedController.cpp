#include "game/screens/LevelCompletedController.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

namespace {
// The buttons unlock this long after the slide in has ended (2 s after the pop-up opens).
constexpr float kUnlockDelay = 1.0f;
// The leaves need this long to close over the screen before the scene changes.
constexpr float kLeavesCloseTime = 2.0f;
// What the next-level routine pays; the texts say the same.
constexpr const char* kNextLevelStars = "5";
constexpr const char* kNextLevelCoins = "50";
}  // namespace

void LevelCompletedController::Describe(wh::TypeBuilder<LevelCompletedController>& t) {
  using C = LevelCompletedController;
  DescribePanel(t);
  t.Field("totalStars", &C::totalStars)
      .Field("totalCoins", &C::totalCoins)
      .Field("rewardedStars", &C::rewardedStars)
      .Field("rewardedCoins", &C::rewardedCoins)
      .Field("HiddenWord", &C::HiddenWord)
      .Field("LeavesAnimationScreen", &C::LeavesAnimationScreen)
      .Field("Home", &C::Home)
      .Field("Restart", &C::Restart)
      .Field("Leader", &C::Leader)
      .Field("Next", &C::Next)
      .Method("OnBtnClick", &C::OnBtnClick)
      .Invokable(kEnableBtns)
      .Invokable(kLoadGame)
      .Invokable(kLoadMenu)
      .Invokable(kRestartLevel);
}

void LevelCompletedController::SetButtons(bool interactable) {
  for (const auto& b : {Home, Restart, Leader, Next})
    if (b) b->interactable = interactable;
}

void LevelCompletedController::OnEnable() {
  SetButtons(false);
  prefmanager* prefs = prefmanager::instance;
  SetLabel(totalStars, std::to_string(prefs ? prefs->GetStarvalue() : 0));
  SetLabel(totalCoins, std::to_string(prefs ? prefs->GetCoinsvalue() : 0));
  SetLabel(rewardedStars, kNextLevelStars);
  SetLabel(rewardedCoins, kNextLevelCoins);
  SetLabel(HiddenWord, "");
  wh::Ref<LevelCompletedController> self = ref<LevelCompletedController>();
  PopIn([self] {
    if (self) self->Invoke(kEnableBtns, kUnlockDelay);
  });
}

void LevelCompletedController::EnableBtns() {
  SetButtons(true);
}

void LevelCompletedController::OnBtnClick(const std::string& name) {
  SceneFlow::ResetTimeScale(gameObject().world());
  ClickOpen();
  const wh::InvokeHandle<LevelCompletedController>* step = nullptr;
  if (name == "Home")
    step = &kLoadMenu;
  else if (name == "Restart")
    step = &kRestartLevel;
  else if (name == "NextLevel")
    step = &kLoadGame;
  if (!step) return;
  // One choice per pop-up: a second quick tap must not load or pay again.
  SetButtons(false);
  if (LeavesAnimationScreen) MoveToFront(*LeavesAnimationScreen);
  Invoke(*step, kLeavesCloseTime);
}

void LevelCompletedController::LoadGame() {
  if (MenuManager* flow = MenuManager::instance) flow->StartCoroutine(MenuManager::kDelayVictoryAnim);
  wh::Ref<wh::GameObject> leaves = LeavesAnimationScreen;
  PopOut([leaves] {
    if (leaves) leaves->SetActive(false);
  });
}

void LevelCompletedController::LoadMenu() {
  PopOut([] {
    if (MenuManager* flow = MenuManager::instance) flow->ReturnToMainMenu();
  });
}

void LevelCompletedController::RestartLevel() {
  wh::World* w = &gameObject().world();
  // The saved level is untouched, so the same level starts again, and nothing is paid.
  PopOut([w] { SceneFlow::Load(*w, SceneFlow::kMatchScene); });
}

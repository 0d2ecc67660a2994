/*
 * Drives the match screen's top and bottom bars and its counters. Enabling the screen copies the
 * saved amounts from prefmanager into the texts and then calls PopIn. The public onAnimate methods
 * only start routines, which do their work after a wait: one slides the bars out, another loads
 * the menu scene. Other code reaches the screen through the static instance, which is set in
 * Awake.
 */
#include "game/screens/GamePlayController.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

GamePlayController* GamePlayController::instance = nullptr;

void GamePlayController::Describe(wh::TypeBuilder<GamePlayController>& t) {
  using H = GamePlayController;
  DescribePanel(t);
  t.Static("instance", &H::instance)
      .Field("Top", &H::Top)
      .Field("Buttom", &H::Buttom)
      .Field("Hints", &H::Hints)
      .Field("Timers", &H::Timers)
      .Field("Restorers", &H::Restorers)
      .Field("AirBlows", &H::AirBlows)
      .Field("TotalCoins", &H::TotalCoins)
      .Field("TotalStars", &H::TotalStars)
      .Field("levelNumber", &H::levelNumber)
      .Method("onAnimateOut", &GamePlayController::onAnimateOut)
      .Method("onAnimateOutNextLevel", &GamePlayController::onAnimateOutNextLevel)
      .Method("OnAnimatedUIIn", &GamePlayController::OnAnimatedUIIn)
      .Method("OnBtnClick", &GamePlayController::OnBtnClick)
      .Step(GamePlayController::kAnimateIn)
      .Step(GamePlayController::kAnimateOut)
      .Step(GamePlayController::kAnimateOutNextLevel);
}

void GamePlayController::Awake() { instance = this; }

void GamePlayController::OnDestroy() {
  // If a newer screen's Awake has already taken over the pointer, destroying the old screen must
  // not clear it.
  if (instance == this) instance = nullptr;
}

namespace {
// Each counter's text, in the order of GamePlayController::Counter.
constexpr wh::Ref<wh::Text> GamePlayController::*kCounterTexts[] = {
    &GamePlayController::Hints,    &GamePlayController::Timers,     &GamePlayController::Restorers,
    &GamePlayController::AirBlows, &GamePlayController::TotalCoins, &GamePlayController::TotalStars};
// Counter values index this table, so both must keep the same order. The assert checks only the
// length: Stars must be the last value, 5 for the six entries here. Two swapped entries would
// still compile and show amounts under the wrong icons.
static_assert(std::size(kCounterTexts) == static_cast<std::size_t>(GamePlayController::Counter::Stars) + 1);
}  // namespace

// Changes the displayed text only; the stored amount is not touched.
void GamePlayController::ShowCounter(Counter counter, std::int64_t value) {
  SetLabel(this->*kCounterTexts[static_cast<std::size_t>(counter)], std::to_string(value));
}

void GamePlayController::ShowCounters() {
  prefmanager* p = prefmanager::instance;
  // Without a progress store the texts keep what they showed before.
  if (!p) return;
  ShowCounter(Counter::Hints, p->Gethintvalue());
  ShowCounter(Counter::Timers, p->GetTimervalue());
  ShowCounter(Counter::Restorers, p->GetRestorevalue());
  ShowCounter(Counter::AirBlows, p->GetAirBlowvalue());
  ShowCounter(Counter::Coins, p->GetCoinsvalue());
  ShowCounter(Counter::Stars, p->GetStarvalue());
}

void GamePlayController::OnEnable() {
  // Read again at every enabling, so amounts that changed while the screen was off show up.
  ShowCounters();
  PopIn();
}

void GamePlayController::onAnimateOut() {
  StartCoroutine(kAnimateOut);
}
void GamePlayController::onAnimateOutNextLevel() {
  StartCoroutine(kAnimateOutNextLevel);
}
void GamePlayController::OnAnimatedUIIn() {}

void GamePlayController::OnBtnClick(const std::string& name) {
  // Any other button name is ignored, before ClickOpen is called.
  if (name != "Help") return;
  ClickOpen();
  if (MenuManager::instance) MenuManager::instance->HowToPlayButton();
}

namespace {
constexpr float kBarsTime = 0.5f;
constexpr float kAnimateInWait = 0.1f, kNextLevelWait = 0.01f;
// Each bar is tested on its own, so one still moves when the other is gone. The moves are only
// started here and nobody waits for them: the calling routine ends while the bars are still
// travelling. Needs a current world with a TweenSystem.
void MoveBars(const wh::Ref<wh::GameObject>& top, float topY, const wh::Ref<wh::GameObject>& bottom,
              float bottomY) {
  auto* tweens = wh::World::Current()->GetSystem<wh::TweenSystem>();
  if (top) tweens->MoveLocalY(top.get(), topY, kBarsTime).SetEase(wh::Ease::InOutBounce);
  if (bottom) tweens->MoveLocalY(bottom.get(), bottomY, kBarsTime).SetEase(wh::Ease::InOutBounce);
}
}  // namespace

wh::Routine GamePlayController::AnimateIn() {
  co_await wh::Wait(kAnimateInWait);
  MoveBars(Top, kTopInY, Buttom, kBottomInY);
}

// Slides the bars out and stays in the scene, whereas AnimateOut leaves it.
wh::Routine GamePlayController::AnimateOutNextLevel() {
  co_await wh::Wait(kNextLevelWait);
  MoveBars(Top, kTopOutY, Buttom, kBottomOutY);
}

// Moves no bars, despite its name: it waits for the delay SceneFlow sets and then loads the menu
// scene into this object's world.
wh::Routine GamePlayController::AnimateOut() {
  co_await wh::Wait(SceneFlow::kMenuLoadDelay);
  SceneFlow::Load(gameObject().world(), SceneFlow::kMenuScene);
}

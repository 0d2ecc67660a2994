#include "game/screens/GamePlayController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"

GamePlayController* GamePlayController::instance = nullptr;

void GamePlayController::Describe(wh::TypeBuilder<GamePlayController>& t) {
  using H = GamePlayController;
  t.Static("instance", &H::instance)
      .Static("enteryTime", &H::enteryTime)
      .Static("overShoot", &H::overShoot)
      .Static("period", &H::period)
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
      .Step(GamePlayController::kAnimateIn)
      .Step(GamePlayController::kAnimateOut)
      .Step(GamePlayController::kAnimateOutNextLevel);
}

void GamePlayController::Awake() { instance = this; }

void GamePlayController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GamePlayController::ShowCounters() {
  prefmanager* p = prefmanager::instance;
  if (!p) return;
  SetLabel(Hints, std::to_string(p->Gethintvalue()));
  SetLabel(Timers, std::to_string(p->GetTimervalue()));
  SetLabel(Restorers, std::to_string(p->GetRestorevalue()));
  SetLabel(AirBlows, std::to_string(p->GetAirBlowvalue()));
  SetLabel(TotalCoins, std::to_string(p->GetCoinsvalue()));
  SetLabel(TotalStars, std::to_string(p->GetStarvalue()));
}

void GamePlayController::OnEnable() {
  ShowCounters();
  gameObject().world().GetSystem<wh::TweenSystem>()->MoveLocalX(&gameObject(), 0.0f, enteryTime).SetEase(
      wh::Ease::OutElastic, overShoot, period);
}

void GamePlayController::onAnimateOut() { StartCoroutine(kAnimateOut); }
void GamePlayController::onAnimateOutNextLevel() { StartCoroutine(kAnimateOutNextLevel); }
void GamePlayController::OnAnimatedUIIn() {}

namespace {
void MoveBars(const wh::Ref<wh::GameObject>& top, float topY, const wh::Ref<wh::GameObject>& bottom, float bottomY) {
  auto* tweens = wh::World::Current()->GetSystem<wh::TweenSystem>();
  if (top) tweens->MoveLocalY(top.get(), topY, 0.5f).SetEase(wh::Ease::InOutBounce);
  if (bottom) tweens->MoveLocalY(bottom.get(), bottomY, 0.5f).SetEase(wh::Ease::InOutBounce);
}
}  // namespace

wh::Routine GamePlayController::AnimateIn() {
  co_await wh::Wait(0.1f);
  MoveBars(Top, 1029.0f, Buttom, -687.0f);
}

wh::Routine GamePlayController::AnimateOutNextLevel() {
  co_await wh::Wait(0.01f);
  MoveBars(Top, 2025.0f, Buttom, -1687.0f);
}

wh::Routine GamePlayController::AnimateOut() {
  co_await wh::Wait(0.1f);
  gameObject().world().LoadScene(0);
}

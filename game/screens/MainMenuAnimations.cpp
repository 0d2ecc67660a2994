/*
 * Brings the menu's elements in and sends them out again with coroutines that wait and then start
 * tweens, after applying the saved sound switches. Start schedules AnimateBtns, and both it and
 * OnAnimatedUIIn run AnimateIn. onAnimateOut sets leaving_, drops an entrance that is still
 * scheduled and runs AnimateOut. When Play has shrunk to nothing, GamePlayController activates the
 * leaves screen, which ends the menu's part.
 */
#include "game/screens/MainMenuAnimations.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/screens/LeavesAnimationInGamePlay.h"
#include "game/screens/SceneCover.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

MainMenuAnimations* MainMenuAnimations::instance = nullptr;

namespace {
// Where the entrance brings each element, and where the exit sends it (reference canvas units).
constexpr float kTitleInY = 850.0f, kTopInY = 0.0f, kButtomInY = -687.0f, kLeftInX = -400.0f,
                kRightInX = 400.0f;
// Top has no exit target, because AnimateOut leaves the top bar in place. The other values equal
// the positions where the menu's builder puts these elements, so the exit sends them back to where
// they started.
constexpr float kTitleOutY = 2000.0f, kButtomOutY = -1687.0f, kLeftOutX = -1300.0f, kRightOutX = 1300.0f;
}  // namespace

void MainMenuAnimations::Describe(wh::TypeBuilder<MainMenuAnimations>& t) {
  using M = MainMenuAnimations;
  t.Static("instance", &M::instance)
      .Field("Title", &M::Title)
      .Field("Top", &M::Top)
      .Field("Play", &M::Play)
      .Field("Buttom", &M::Buttom)
      .Field("Left", &M::Left)
      .Field("Right", &M::Right)
      .Field("LeavesAnimationScreen", &M::LeavesAnimationScreen)
      .ReadOnly("leaving", [](M& m) { return m.leaving_; })
      .Method("OnAnimatedUIIn", &M::OnAnimatedUIIn)
      .Method("onAnimateOut", &M::onAnimateOut)
      .Method("OpenLeaves", &M::OpenLeaves)
      .ReadOnly("entered", [](M& m) { return m.entered(); })
      .Step(M::kAnimateIn)
      .Step(M::kAnimateOut)
      .Invokable(M::kAnimateBtns);
}

void MainMenuAnimations::Awake() {
  // The first menu keeps the slot; a second one alive at the same time does not replace it.
  if (!instance) instance = this;
}

void MainMenuAnimations::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenuAnimations::Start() {
  // The key turns 1 when an entrance has brought Play to full size, so a launch that ended before
  // that still counts as the first.
  const bool returning = wh::Prefs::GetInt(keys::kFirstPlay, 0) == 1;
  // A first launch does not depend on another screen to bring Play in: if nothing has started
  // the entrance by then, the menu does.
  Invoke(kAnimateBtns, returning ? kReturningEntranceDelay : kFirstLaunchEntranceDelay);
  // A returning player's menu opens through the leaves, unless it is already opening under the
  // cover of the scene change that brought the player here.
  const bool covered = SceneCover::instance && SceneCover::instance->Showing();
  if (returning && !covered) OpenLeaves();
  // With no prefmanager both switches count as on.
  const int music = prefmanager::instance ? prefmanager::instance->Getmusicsvalue() : 1;
  if (SoundManager* s = SoundManager::instance) {
    const int sound = prefmanager::instance ? prefmanager::instance->Getsoundsvalue() : 1;
    // Exactly 1 means on; any other stored value mutes the source.
    s->OnOffSound(sound == 1 ? 1.0f : 0.0f);
    s->OnOffMusic(music == 1 ? 1.0f : 0.0f);
  }
  wh::Log("Music Check" + std::to_string(music));
}

void MainMenuAnimations::OpenLeaves() {
  if (LeavesAnimationInGamePlay* leaves = LeavesAnimationInGamePlay::instance) {
    leaves->PlayOpeningSound();
    StartCoroutine(leaves->AnimateLeaves());
  }
}

bool MainMenuAnimations::entered() const {
  // Answers from Play's present scale, so it turns false again when the exit shrinks the button.
  return Play && Play->transform().localScale() >= 1.0f;
}

void MainMenuAnimations::OnAnimatedUIIn() {
  StartCoroutine(kAnimateIn);
}

void MainMenuAnimations::onAnimateOut() {
  if (leaving_) return;
  leaving_ = true;
  // A later entrance would bring the buttons back over the leaves.
  CancelInvoke(kAnimateBtns);
  StartCoroutine(kAnimateOut);
}

void MainMenuAnimations::AnimateBtns() {
  StartCoroutine(kAnimateIn);
}

void MainMenuAnimations::GamePlayController() {
  // Activating this object runs MatchLoadScreen's OnEnable, which requests the match scene.
  if (LeavesAnimationScreen) LeavesAnimationScreen->SetActive(true);
}

wh::Routine MainMenuAnimations::AnimateIn() {
  co_await wh::Wait(kEntranceWait);
  // CancelInvoke stops only an entrance that has not started. One already in the wait above is
  // stopped here, before it creates a tween.
  if (leaving_) co_return;
  auto& tweens = *gameObject().world().GetSystem<wh::TweenSystem>();
  if (Play)
    tweens.ScaleTo(Play.get(), 1.0f, kSlideTime).SetEase(wh::Ease::OutBounce).OnComplete([] {
      // With the scheduled start this comes about 3 seconds after Start: 1.5 of delay, 1.0 of wait
      // and 0.5 of scaling.
      wh::Prefs::SetInt(keys::kFirstPlay, 1);
    });
  // Each element moves along one axis and keeps its other coordinate: Left goes to x -400 at the
  // height it was built at.
  const struct {
    wh::GameObject* element;
    bool alongY;
    float target;
  } slides[] = {{Title.get(), true, kTitleInY},
                {Top.get(), true, kTopInY},
                {Buttom.get(), true, kButtomInY},
                {Left.get(), false, kLeftInX},
                {Right.get(), false, kRightInX}};
  for (const auto& s : slides) {
    // An element that was not assigned is skipped and the others still move.
    if (!s.element) continue;
    (s.alongY ? tweens.MoveLocalY(s.element, s.target, kSlideTime)
              : tweens.MoveLocalX(s.element, s.target, kSlideTime))
        .SetEase(wh::Ease::InOutBounce);
  }
}

wh::Routine MainMenuAnimations::AnimateOut() {
  co_await wh::Wait(kExitWait);
  auto& tweens = *gameObject().world().GetSystem<wh::TweenSystem>();
  // An entrance still sliding would pull against the exit; the exit wins, and an entrance cut
  // short leaves "FirstPlay" as it was.
  for (wh::GameObject* e : {Play.get(), Title.get(), Buttom.get(), Left.get(), Right.get()})
    if (e) tweens.KillAll(e);
  // The tween can outlive this component, so the callback holds a reference it can test instead of
  // a bare this.
  wh::Ref<MainMenuAnimations> self = ref<MainMenuAnimations>();
  if (Play)
    tweens.ScaleTo(Play.get(), 0.0f, kSlideTime).SetEase(wh::Ease::OutBounce).OnComplete([self] {
      // The leaves screen is shown from Play's tween alone, so the way to the match depends on
      // Play being assigned.
      if (MainMenuAnimations* m = self.get()) m->GamePlayController();
    });
  const struct {
    wh::GameObject* element;
    bool alongY;
    float target;
  } slides[] = {{Title.get(), true, kTitleOutY},
                {Buttom.get(), true, kButtomOutY},
                {Left.get(), false, kLeftOutX},
                {Right.get(), false, kRightOutX}};
  for (const auto& s : slides) {
    if (!s.element) continue;
    (s.alongY ? tweens.MoveLocalY(s.element, s.target, kSlideTime)
              : tweens.MoveLocalX(s.element, s.target, kSlideTime))
        .SetEase(wh::Ease::InOutBounce);
  }
}

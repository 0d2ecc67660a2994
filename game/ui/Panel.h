// The base of every pop-up panel and screen. Activated, a panel slides its own local x from
// wherever it stands to 0 with an elastic settle; PopOut slides it back to the resting place
// off screen, deactivates it and then runs the follow-up. Each panel class states its own
// slide as static constants, so the wheel and shop panels can wobble more than the rest:
//
//   class LevelFailedController : public Panel<LevelFailedController> {
//     static constexpr float enteryTime = 1.0f, overShoot = 0.05f, period = 0.5f;
//   };
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

// Where hidden panels rest: off the reference canvas to the right.
inline constexpr float kPanelRestX = 2000.0f;
// How long a pop-out takes, whatever the panel's entry time.
inline constexpr float kPanelPopOutTime = 1.0f;

template <class Self>
class Panel : public wh::Behaviour<Self> {
 public:
  // What every panel offers by name (its slide constants and PopOut); each panel's Describe
  // starts with it.
  static void DescribePanel(wh::TypeBuilder<Self>& t) {
    t.Static("enteryTime", &Self::enteryTime)
        .Static("overShoot", &Self::overShoot)
        .Static("period", &Self::period)
        .Method("PopOut", static_cast<void (Self::*)()>(&Panel::PopOutNow));
  }

  void OnEnable() override { PopIn(); }

  // The slide in, as on activation; `settled` runs when the slide ends.
  void PopIn(std::function<void()> settled = {}) {
    auto& self = this->gameObject();
    auto& tween = self.world()
                      .template GetSystem<wh::TweenSystem>()
                      ->MoveLocalX(&self, 0.0f, Self::enteryTime)
                      .SetEase(wh::Ease::OutElastic, Self::overShoot, Self::period);
    if (settled) tween.OnComplete(std::move(settled));
  }

  // The panel stays active, and its buttons live, while it slides out.
  void PopOut(std::function<void()> followUp = {}, wh::Ease ease = wh::Ease::OutElastic) {
    auto& self = this->gameObject();
    wh::Ref<wh::GameObject> ref = self.ref();
    self.world()
        .template GetSystem<wh::TweenSystem>()
        ->MoveLocalX(&self, kPanelRestX, kPanelPopOutTime)
        .SetEase(ease, Self::overShoot, Self::period)
        .OnComplete([ref, followUp = std::move(followUp)] {
          if (ref) ref->SetActive(false);
          if (followUp) followUp();
        });
  }
  void PopOutNow() { PopOut(); }
};

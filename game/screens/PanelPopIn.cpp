/*
 * Both slides are tweens of local x from the world's TweenSystem, sharing the overShoot and period
 * fields.
 */
#include "game/screens/PanelPopIn.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void PanelPopIn::Describe(wh::TypeBuilder<PanelPopIn>& t) {
  t.Field("enteryTime", &PanelPopIn::enteryTime)
      .Field("overShoot", &PanelPopIn::overShoot)
      .Field("period", &PanelPopIn::period)
      .Method("PopOut", &PanelPopIn::PopOutNow);
}

void PanelPopIn::OnEnable() {
  gameObject().world().GetSystem<wh::TweenSystem>()->MoveLocalX(&gameObject(), 0.0f, enteryTime).SetEase(
      wh::Ease::OutElastic, overShoot, period);
}

void PanelPopIn::PopOut(std::function<void()> followUp, wh::Ease ease) {
  wh::Ref<wh::GameObject> self = gameObject().ref();
  gameObject().world().GetSystem<wh::TweenSystem>()->MoveLocalX(&gameObject(), 2000.0f, 1.0f)
      .SetEase(ease, overShoot, period)
      .OnComplete([self, followUp] {
        // The tween ends a second later, so the panel is checked through a Ref; followUp runs even
        // when it is gone, and finds a living panel already inactive.
        if (self) self->SetActive(false);
        if (followUp) followUp();
      });
}

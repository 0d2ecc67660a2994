// What the shop's two notices share: slid in on activation, held for a moment, slid out and put
// away. Activating a notice that is still showing starts nothing new (the object is already
// active, so no second entrance runs), and the one under way runs its usual time.
#pragma once
#include "engine/core/Routine.h"
#include "game/ui/Panel.h"

template <class Self>
class NoticePanel : public Panel<Self> {
 public:
  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;
  // How long a notice rests in view between its slides.
  static constexpr float kHoldTime = 1.5f;

  static void DescribeNotice(wh::TypeBuilder<Self>& t) {
    Panel<Self>::DescribePanel(t);
    t.Step(Self::kHideAfterHold);
  }

  void OnEnable() override {
    wh::Ref<Self> self = this->template ref<Self>();
    this->PopIn([self] {
      if (Self* s = self.get()) s->StartCoroutine(Self::kHideAfterHold);
    });
  }

  wh::Routine HideAfterHold() {
    co_await wh::Wait(kHoldTime);
    this->PopOut();
  }
};

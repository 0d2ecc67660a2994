/*
 * Ties the icon's loop to the slides: startIconLoop runs once the panel is in, resetIcon once it
 * is out, and either may be unset.
 */
#include "game/screens/RateUsScreenController.h"

#include "engine/system/OpenUrl.h"
#include "game/state/SoundManager.h"

void RateUsScreenController::Describe(wh::TypeBuilder<RateUsScreenController>& t) {
  DescribePanel(t);
  t.Method("OpenUrl", &RateUsScreenController::OpenUrl)
      .Method("OnBtnClick", &RateUsScreenController::OnBtnClick);
}

void RateUsScreenController::OnEnable() {
  // The slide can outlast the controller, so the callback looks it up through a Ref instead of
  // capturing this.
  wh::Ref<RateUsScreenController> self = ref<RateUsScreenController>();
  PopIn([self] {
    RateUsScreenController* c = self.get();
    if (c && c->startIconLoop) c->startIconLoop(*c);
  });
}

void RateUsScreenController::OpenUrl(const std::string& url) {
  ClickOpen();
  wh::OpenUrl(url);
}

void RateUsScreenController::OnBtnClick(const std::string& Name) {
  ClickOpen();
  // Any other name gets the click and nothing more.
  if (Name != "Back") return;
  wh::Ref<RateUsScreenController> self = ref<RateUsScreenController>();
  PopOut(
      [self] {
        RateUsScreenController* c = self.get();
        if (c && c->resetIcon) c->resetIcon();
      },
      wh::Ease::InOutElastic);
}

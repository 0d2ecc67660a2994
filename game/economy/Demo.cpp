/*
 * Takes a spin from click to payout. The click uses up one spin, locks the spin button and the
 * back controls, and gives the wheel a handler; the wheel calls it with the winning piece, which
 * is paid before the back controls open again. The spin button stays locked afterwards.
 */
#include "game/economy/Demo.h"

#include "game/economy/WheelPayout.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundEffects.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"
#include "game/ui/ClickBinding.h"

int Demo::counterSpin = Demo::kSpinsPerRun;

void Demo::Describe(wh::TypeBuilder<Demo>& t) {
  t.Static("counterSpin", &Demo::counterSpin)
      .Field("uiSpinButton", &Demo::uiSpinButton)
      .Field("uiSpinButtonText", &Demo::uiSpinButtonText)
      .Field("spinWheel", &Demo::spinWheel)
      .Field("rewardScreen", &Demo::rewardScreen);
}

void Demo::Start() {
  if (!uiSpinButton) return;
  if (counterSpin == 0) {
    uiSpinButton->interactable = false;
    SetLabel(uiSpinButtonText, "COMPLETED");
  }
  BindClick(*uiSpinButton, *this, &Demo::OnSpinClick);
}

void Demo::OnSpinClick() {
  ClickOpen();
  counterSpin = counterSpin > 0 ? counterSpin - 1 : 0;
  uiSpinButton->interactable = false;
  SetLabel(uiSpinButtonText, "Spinning");
  // Leaves before the back controls are locked, since without a wheel no payout would unlock them.
  if (!spinWheel) return;
  SetBackButtons(false);
  // The handler holds a Ref, not this, so a spin that ends after the Demo is gone pays nothing.
  wh::Ref<Demo> self = ref<Demo>();
  spinWheel->SetSpinEndHandler([self](const wh::WheelPiece& piece) {
    if (Demo* d = self.get()) d->Payout(piece);
  });
  spinWheel->Spin();
}

void Demo::Payout(const wh::WheelPiece& piece) {
  SetLabel(uiSpinButtonText, "Finished");
  PlaySfx(Sfx::Success);
  if (prefmanager* prefs = prefmanager::instance) {
    prefs->SetSpinWheelRewardAmount(piece.amount);
    PayWheelPiece(*prefs, piece.index, piece.amount);
  }
  SetBackButtons(true);
  // Over the wheel's panel, or the player would not see what was won nor reach its OK.
  if (rewardScreen) MoveToFront(*rewardScreen);
}

void Demo::SetBackButtons(bool usable) {
  for (const wh::Ref<wh::Button>& b : backButtons)
    if (b) b->interactable = usable;
}

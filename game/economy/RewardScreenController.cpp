/*
 * Shows the last spin's prize by reading its kind and amount from the saved state on each
 * activation, then slides the screen in. The wheel must therefore save both values before it
 * activates this screen.
 */
#include "game/economy/RewardScreenController.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

void RewardScreenController::Describe(wh::TypeBuilder<RewardScreenController>& t) {
  DescribePanel(t);
  t.Field("RewardIcon", &RewardScreenController::RewardIcon)
      .Field("rewardvalue", &RewardScreenController::rewardvalue)
      .Method("OnBtnClick", &RewardScreenController::OnBtnClick);
}

void RewardScreenController::OnEnable() {
  prefmanager* prefs = prefmanager::instance;
  // With no saved state the screen falls back to kind 0 and amount 0.
  const int kind = prefs ? prefs->GetSpinWheelIndex() : 0;
  // A stored kind outside the four (a damaged save) shows no picture rather than reading past them.
  if (RewardIcon)
    RewardIcon->sprite = kind >= 0 && kind < static_cast<int>(icons.size()) ? icons[kind] : nullptr;
  SetLabel(rewardvalue, std::to_string(prefs ? prefs->GetSpinWheelRewardAmount() : 0));
  // Tweened here directly instead of through PopIn, to get the in-out ease; OnBtnClick passes the
  // same ease to PopOut so both slides match.
  auto& self = gameObject();
  self.world()
      .GetSystem<wh::TweenSystem>()
      ->MoveLocalX(&self, 0.0f, enteryTime)
      .SetEase(wh::Ease::InOutElastic, overShoot, period);
}

void RewardScreenController::OnBtnClick(const std::string& name) {
  ClickOpen();
  if (name == "Back") PopOut({}, wh::Ease::InOutElastic);
}

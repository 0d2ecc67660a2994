/*
 * Schedules the panel's entrance from Start and plays it when the delay of kEntranceDelay seconds
 * runs out, through the handle that Describe registers as invokable.
 */
#include "game/economy/MainPanelForDailyRewards.h"

namespace {
constexpr float kEntranceDelay = 1.0f;
}

void MainPanelForDailyRewards::Describe(wh::TypeBuilder<MainPanelForDailyRewards>& t) {
  DescribePanel(t);
  t.Method("AnimatePanel", &MainPanelForDailyRewards::AnimatePanel).Invokable(kAnimatePanel);
}

void MainPanelForDailyRewards::Start() {
  Invoke(kAnimatePanel, kEntranceDelay);
}

void MainPanelForDailyRewards::AnimatePanel() {
  PopIn();
}

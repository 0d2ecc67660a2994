// The calendar's panel entrance: a second after the screen first runs, the panel pops in.
#pragma once
#include "engine/core/Handles.h"
#include "game/ui/Panel.h"

class MainPanelForDailyRewards : public Panel<MainPanelForDailyRewards> {
 public:
  static constexpr const char* kTypeName = "MainPanelForDailyRewards";
  static void Describe(wh::TypeBuilder<MainPanelForDailyRewards>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  // The entrance waits for AnimatePanel, not for activation.
  void OnEnable() override {}
  void Start() override;
  void AnimatePanel();
  static constexpr wh::InvokeHandle kAnimatePanel{"AnimatePanel", &MainPanelForDailyRewards::AnimatePanel};
};

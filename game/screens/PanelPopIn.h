// The pop-in of a pop-up panel: each time it is activated its local x slides from wherever it
// stands to 0 with an elastic settle. PopOut slides it back to 2000, then deactivates it and
// runs the follow-up.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

class PanelPopIn : public wh::Behaviour<PanelPopIn> {
 public:
  static constexpr const char* kTypeName = "PanelPopIn";
  static void Describe(wh::TypeBuilder<PanelPopIn>& t);

  float enteryTime = 1.0f;
  float overShoot = 0.05f;
  float period = 0.5f;

  void OnEnable() override;
  void PopOut(std::function<void()> followUp = {}, wh::Ease ease = wh::Ease::OutElastic);
  void PopOutNow() { PopOut(); }
};

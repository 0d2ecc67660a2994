// The Rate Us panel: slides in when shown, opens the store link its button carries, and slides
// out on "Back" with an elastic ease-in-out.
#pragma once
#include <functional>
#include <string>

#include "game/ui/Panel.h"

class RateUsScreenController : public Panel<RateUsScreenController> {
 public:
  static constexpr const char* kTypeName = "RateUsScreenController";
  static void Describe(wh::TypeBuilder<RateUsScreenController>& t);
  static constexpr float enteryTime = 1.0f, overShoot = 0.05f, period = 0.5f;

  // The rate-us icon's loop: started when the entrance settles, put back to its first frame
  // when the panel has gone. Empty until the icon's animation is wired to the panel.
  std::function<void(RateUsScreenController&)> startIconLoop;
  std::function<void()> resetIcon;

  void OnEnable() override;
  void OpenUrl(const std::string& url);
  void OnBtnClick(const std::string& Name);
};

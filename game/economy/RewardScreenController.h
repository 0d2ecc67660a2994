// The reward screen: the last spin's kind and amount, as saved; it slides with an elastic
// in-out ease rather than the panels' ease-out.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Panel.h"

class RewardScreenController : public Panel<RewardScreenController> {
 public:
  static constexpr const char* kTypeName = "RewardScreenController";
  static void Describe(wh::TypeBuilder<RewardScreenController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.15f;
  static constexpr float period = 0.65f;

  wh::Ref<wh::UiImage> RewardIcon;
  std::array<std::shared_ptr<const wh::Sprite>, 4> icons;  // by reward kind
  wh::Ref<wh::Text> rewardvalue;

  void OnEnable() override;
  // "Back" closes the screen; every name clicks.
  void OnBtnClick(const std::string& name);
};

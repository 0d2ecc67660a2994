// The ring that drains beside the lose pop-up's ring clock.
#pragma once
#include "engine/core/GameObject.h"
#include "game/match/GameOverTimer.h"

namespace wh {
class UiImage;
}  // namespace wh

// Drains a ring over the same time as the GameOverTimer beside it.
class TimerRingController : public wh::Behaviour<TimerRingController> {
 public:
  static constexpr const char* kTypeName = "TimerRingController";
  static void Describe(wh::TypeBuilder<TimerRingController>& t);

  wh::Ref<wh::UiImage> filledRingTimer;
  wh::Ref<GameOverTimer> overTimer;
  float speed = 0.0f;

  void Start() override;
  void Update() override;
};

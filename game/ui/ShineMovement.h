// A shine that sweeps across a panel: it slides along its own right axis at `speed` units per
// second of real time, and once past `endPos` it waits `timeBetweenEachShine` s of real time and
// jumps back to `startPos`. It moves whatever the time scale. One wait per pass: the frames it
// spends past the end while it waits start no more. The panel clips it (see ShineStrip.h).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"
#include "engine/core/Routine.h"

class ShineMovement : public wh::Behaviour<ShineMovement> {
 public:
  static constexpr const char* kTypeName = "ShineMovement";
  static void Describe(wh::TypeBuilder<ShineMovement>& t);

  wh::Ref<wh::GameObject> startPos, endPos;
  float speed = 600.0f;
  float timeBetweenEachShine = 2.0f;

  void Update() override;
  void OnDisable() override;

  wh::Routine DelayShining();
  static constexpr wh::StepHandle kDelayShining{"DelayShining", &ShineMovement::DelayShining};

 private:
  bool waiting_ = false;
};

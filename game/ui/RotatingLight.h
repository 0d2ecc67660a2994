// A light that turns: `speed` degrees clockwise about its own z axis every frame, whatever the
// frame's length and the time scale.
#pragma once
#include "engine/core/GameObject.h"

class RotatingLight : public wh::Behaviour<RotatingLight> {
 public:
  static constexpr const char* kTypeName = "RotatingLight";
  static void Describe(wh::TypeBuilder<RotatingLight>& t);

  float speed = 0.5f;

  void Update() override { transform().Rotate({0.0f, 0.0f, -speed}); }
};

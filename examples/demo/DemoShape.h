// A shape of the demo heap: a tap hands it to the demo's controller.
#pragma once
#include "engine/core/GameObject.h"

class DemoShape : public wh::Behaviour<DemoShape> {
 public:
  static constexpr const char* kTypeName = "DemoShape";
  static void Describe(wh::TypeBuilder<DemoShape>&) {}
  void OnTap() override;
};

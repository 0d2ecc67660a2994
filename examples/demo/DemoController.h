// Outlines what the pointer rests on; a tap sends it to the next bar slot.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class DemoController : public wh::Behaviour<DemoController> {
 public:
  static constexpr const char* kTypeName = "DemoController";
  static void Describe(wh::TypeBuilder<DemoController>& t);

  std::vector<wh::Ref<wh::GameObject>> slots;
  wh::Ref<wh::GameObject> panel;
  wh::Ref<wh::GameObject> hovered;
  int sent = 0;

  void Start() override;
  void Update() override;
  void Send(wh::GameObject& shape);
  // The panel's button: builds the scene again, so the shapes fall anew.
  void DropAgain();
};

// The back key (Esc) in the match: it closes the panel on top of the canvas through that panel's
// BackAction, or, with no panel open, presses `fallback` (the pause button).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class BackKey : public wh::Behaviour<BackKey> {
 public:
  static constexpr const char* kTypeName = "BackKey";
  static void Describe(wh::TypeBuilder<BackKey>& t);

  wh::Ref<wh::GameObject> canvas;
  wh::Ref<wh::Button> fallback;

  void Update() override;
  // What one press of the key does now.
  void Press();
};

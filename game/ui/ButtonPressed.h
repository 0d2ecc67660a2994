// The press look every button wears: 1.15 times its size while the pointer is down on it, with
// its animator (if it has one) held still, and back to 1 with the animator running again when
// the pointer comes up. A press on a locked button does nothing; a button locked or deactivated
// mid-press lets go at once, so it never stays big.
#pragma once
#include "engine/core/GameObject.h"

class ButtonPressed : public wh::Behaviour<ButtonPressed> {
 public:
  static constexpr const char* kTypeName = "ButtonPressed";
  static void Describe(wh::TypeBuilder<ButtonPressed>& t);

  static constexpr float kPressedScale = 1.15f;

  void OnPointerDown(const wh::PointerEvent&) override;
  void OnPointerUp(const wh::PointerEvent&) override;
  void OnDisable() override;
  void Update() override;

 private:
  void Release();
  bool pressed_ = false;
};

/*
 * Follows one press through pressed_: pointer down sets it, and pointer up, disabling or a lock
 * noticed in Update ends it through Release.
 */
#include "game/ui/ButtonPressed.h"

#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"

namespace {
// An object without a Button counts as pressable.
bool Pressable(const wh::GameObject& o) {
  const auto* b = o.GetComponent<wh::Button>();
  return !b || b->IsInteractable();
}
}  // namespace

void ButtonPressed::Describe(wh::TypeBuilder<ButtonPressed>&) {}

void ButtonPressed::OnPointerDown(const wh::PointerEvent&) {
  if (!Pressable(gameObject())) return;
  pressed_ = true;
  transform().SetLocalScale(kPressedScale);
  if (auto* a = gameObject().GetComponent<wh::Animator>()) a->SetEnabled(false);
}

void ButtonPressed::OnPointerUp(const wh::PointerEvent&) {
  if (pressed_) Release();
}

void ButtonPressed::Update() {
  if (pressed_ && !Pressable(gameObject())) Release();
}

void ButtonPressed::OnDisable() {
  // Only a press begun here is undone, so an animator switched off elsewhere is not switched on by
  // this.
  if (pressed_) Release();
}

void ButtonPressed::Release() {
  pressed_ = false;
  transform().SetLocalScale(1.0f);
  if (auto* a = gameObject().GetComponent<wh::Animator>()) a->SetEnabled(true);
}

/*
 * Turns pointer events into clicks and works out the look to draw. A press sets both pressed_ and
 * armed_; the release clears only pressed_, and the click event uses up armed_ and runs the
 * listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace wh {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("transition", &Button::transition)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedScale", &Button::pressedScale);
}

void Button::ClickEvent::AddListener(std::function<void()> handler) {
  if (handler) listeners_.push_back(std::move(handler));
}

void Button::ClickEvent::AddListener(std::function<void(const std::string&)> handler, std::string argument) {
  // An empty handler is dropped here, since calling it later from Invoke would throw.
  if (!handler) return;
  listeners_.push_back([handler = std::move(handler), argument = std::move(argument)] { handler(argument); });
}

void Button::ClickEvent::Invoke() const {
  const auto snapshot = listeners_;
  for (const auto& f : snapshot) f();
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

glm::vec4 Button::CurrentTint() const {
  if (transition == ButtonTransition::None) return glm::vec4(1.0f);
  // Tested before the kind of transition, so a Scale button also gets disabledColor when it can't
  // be pressed.
  if (!IsInteractable()) return disabledColor;
  if (transition == ButtonTransition::ColorTint) return pressed_ ? pressedColor : normalColor;
  return glm::vec4(1.0f);
}

float Button::CurrentScale() const {
  return transition == ButtonTransition::Scale && pressed_ && IsInteractable() ? pressedScale : 1.0f;
}

void Button::OnPointerDown(const PointerEvent&) {
  // A press on a button that is not interactable also clears leftovers of an earlier press.
  pressed_ = armed_ = IsInteractable();
}
void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
  // Checked again because the button may have been disabled since the press.
  const bool click = armed_ && IsInteractable();
  // Cleared before the listeners run, so one press gives at most one click.
  armed_ = false;
  if (click) onClick.Invoke();
}

}  // namespace wh

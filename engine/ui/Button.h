// A pressable control. A click is a press and a release on the same button, interactable both
// when pressed and when released (the UI system decides what "the same button" is; see
// UiSystem.h); the click runs the onClick listeners in the order they were added.
//
// The game's buttons mostly share one handler per panel and tell themselves apart by a text
// that the scene builder sets on each button, the way an editor binds a handler with an
// argument:
//   next->onClick.AddListener([this](const std::string& name) { OnBtnClick(name); }, "NextLevel");
//
// Look: while pressed the button and everything in it is tinted by pressedColor (ColorTint) or
// drawn at pressedScale about its pivot (Scale); when not interactable it is tinted by
// disabledColor. The look is applied when the UI is drawn and changes no field, so it never
// fights a tween or the game's own colours. The press scale is a look only: hit tests use the
// unscaled rectangle, so a release near the edge of a pressed button still counts.
//
// A copied button (Instantiate) keeps its listeners as they are; a listener that captured an
// object of the original keeps pointing at that object.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wh {

enum class ButtonTransition { None, ColorTint, Scale };
template <>
struct EnumBounds<ButtonTransition> {
  static constexpr ButtonTransition first = ButtonTransition::None, last = ButtonTransition::Scale;
};

class Button : public Behaviour<Button> {
 public:
  static constexpr const char* kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& t);

  class ClickEvent {
   public:
    void AddListener(std::function<void()> handler);
    // A handler bound with the text it is called with (the button's editor-set name).
    void AddListener(std::function<void(const std::string&)> handler, std::string argument);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener, in order, over a copy of the list, so a listener may add or remove
    // listeners (the change applies from the next click).
    void Invoke() const;

   private:
    std::vector<std::function<void()>> listeners_;
  };

  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;
  ClickEvent onClick;

  // interactable, enabled, active, and no canvas group above it says no.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // Drops the pressed look without a click (a press that turned into a scroll-view drag).
  void CancelPress() { pressed_ = armed_ = false; }

  // What the look does to this button's subtree right now.
  glm::vec4 CurrentTint() const;
  float CurrentScale() const;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { CancelPress(); }

 private:
  bool pressed_ = false;  // shows the pressed look
  bool armed_ = false;    // pressed while interactable; a release may click
};

}  // namespace wh

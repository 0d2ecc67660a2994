// Pointer input for the UI: hit tests and the UI pointer hooks of the components.
//
// The host (or the input system, from its PreUpdate) hands in raw pointer events in window
// pixels, origin top-left; each is handled when it arrives, so components see it before their
// ticks of that frame.
//
//   down  the object hit (see HitTest) gets OnPointerDown on all its enabled components, and,
//         if it has no Button itself, so does its nearest ancestor with a Button (a press on a
//         button's icon presses the button).
//   up    the object pressed (not the one under the release) gets OnPointerUp, bubbling alike.
//   click after the up, OnPointerClick goes the same way when the release lands on the same
//         button as the press (or, with no button involved, on the same object). A press on A
//         released on B is no click, and neither is a press that became a scroll-view drag.
//
// Hit test: the last object in draw order (UiWalk.h) that is active, has an enabled graphic
// that catches the pointer (raycastTarget), is not under a canvas group that blocks no
// raycasts, contains the point in its rectangle, and is inside the clip of every scroll view
// above it.
//
// Dragging a press inside a scroll view further than dragThreshold window pixels scrolls it.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"

namespace wh {

class Button;
class ScrollRect;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  // The pointer id ProgrammaticClick presses with, apart from every real finger.
  static constexpr int kAutomationPointer = -1;
  float dragThreshold = 10.0f;  // window pixels

  // The letterboxed part of the window that shows the canvases, in window pixels (origin
  // top-left); applied to every canvas, also to canvases created later.
  void SetViewport(float x, float y, float w, float h);

  void PointerDown(const glm::vec2& screen, int pointerId = 0);
  void PointerMove(const glm::vec2& screen, int pointerId = 0);
  void PointerUp(const glm::vec2& screen, int pointerId = 0);
  // A mouse wheel over a scroll view; positive notches show what is further up.
  void Scroll(const glm::vec2& screen, float notches);

  GameObject* HitTest(const glm::vec2& screen) const;
  bool IsPointerOverUI(const glm::vec2& screen) const { return HitTest(screen) != nullptr; }

  // Taps a button at its centre as a finger would (press, release, click). Returns an empty
  // text on success, else why the tap was refused: the button is missing or inactive, its centre
  // is off the canvas or scrolled out of its view, something else is over its centre, or it is
  // not interactable. A refused tap delivers nothing.
  std::string ProgrammaticClick(Button* button);

  void PreUpdate(World& world) override;
  void SceneUnloading(World& world) override;

 private:
  struct Press {
    Ref<GameObject> hit;      // what the press landed on
    Ref<GameObject> handler;  // its button's object, or the hit itself
    Ref<ScrollRect> scroll;   // the scroll view it may drag
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    bool dragging = false;
  };
  enum class Hook { Down, Up, Click };

  void ApplyViewport() const;
  void Deliver(const Press& press, Hook hook, const glm::vec2& screen, int pointerId);

  World& world_;
  std::map<int, Press> presses_;
  glm::vec4 viewport_{0.0f};
  bool hasViewport_ = false;
};

}  // namespace wh

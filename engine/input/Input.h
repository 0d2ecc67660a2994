// Pointer input as the game sees it: one pointer (mouse or first touch), its position in window
// pixels (origin top-left), whether the primary button or touch went down or up on this frame,
// whether it is over a UI element, and taps on colliders: a press and a release over the same
// collider deliver OnTap to that object's components.
//
// The host feeds raw events (PointerDown/Move/Up) as they arrive; the system turns them into
// per-frame state in PreUpdate, before any component ticks, so every component sees the same
// picture during a frame.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/Camera.h"

namespace wh {

struct RaycastHit {
  GameObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// One raw event as the host hands it over, for whoever listens (a replay recorder).
struct InputEvent {
  enum Kind { Down, Move, Up, Back } kind;
  glm::vec2 screen{0.0f};
};

class InputSystem : public System {
 public:
  // Raw events from the host (window pixels, origin top-left).
  void PointerDown(const glm::vec2& screen);
  void PointerMove(const glm::vec2& screen);
  void PointerUp(const glm::vec2& screen);
  // The back key (Esc): seen by the game for one frame, like a release.
  void BackPressed();
  // Told of every raw event as it comes in, before the frame that delivers it.
  std::function<void(const InputEvent&)> heard;

  // Per-frame state.
  glm::vec2 pointerPosition() const { return position_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }
  bool held() const { return down_; }
  bool backPressedThisFrame() const { return backThisFrame_; }
  bool IsPointerOverUI() const;

  // The nearest collider hit by the main camera's ray through a screen point, ignoring UI.
  std::optional<RaycastHit> RaycastScreen(const glm::vec2& screen) const;
  // What a tap at this point would land on: a UI element in front, else the nearest collider.
  GameObject* Probe(const glm::vec2& screen) const;

  // Filled by the host: the physics ray cast, and the UI system's hit test and pointer events.
  std::function<std::optional<RaycastHit>(const Ray&)> raycast;
  std::function<GameObject*(const glm::vec2&)> uiHitTest;
  std::function<void(const glm::vec2&)> uiPointerDown, uiPointerMove, uiPointerUp;

  void PreUpdate(World& world) override;

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    glm::vec2 screen;
  };
  void Deliver(const Event& e);

  std::vector<Event> queue_;
  glm::vec2 position_{-1.0f, -1.0f};
  bool down_ = false;
  bool releasedThisFrame_ = false;
  bool backQueued_ = false, backThisFrame_ = false;
  Ref<GameObject> pressedOn_;  // the collider object under the press
  bool pressWasOnUi_ = false;
};

// Shortcuts to the running world's input system (all safe when there is none).
namespace Input {
glm::vec2 PointerPosition();
bool PrimaryReleasedThisFrame();
bool IsPointerOverUI();
std::optional<RaycastHit> RaycastFromMainCamera(const glm::vec2& screen);
}  // namespace Input

}  // namespace wh

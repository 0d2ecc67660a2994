/*
 * Queues raw pointer events as they arrive and turns them into per-frame state and taps. The
 * host's calls only tell the listener and store; PreUpdate later plays the queue in order through
 * Deliver, which moves the pointer, calls the UI hooks and compares the object under the press
 * with the one under the release. The free functions at the end forward to the current world's
 * system and give neutral answers without one.
 */
#include "engine/input/Input.h"

#include "engine/core/ComponentFault.h"
#include "engine/core/World.h"

namespace wh {

void InputSystem::PointerDown(const glm::vec2& s) {
  if (heard) heard({InputEvent::Down, s});
  queue_.push_back({Event::Down, s});
}
void InputSystem::PointerMove(const glm::vec2& s) {
  if (heard) heard({InputEvent::Move, s});
  queue_.push_back({Event::Move, s});
}
void InputSystem::PointerUp(const glm::vec2& s) {
  if (heard) heard({InputEvent::Up, s});
  queue_.push_back({Event::Up, s});
}
void InputSystem::BackPressed() {
  if (heard) heard({InputEvent::Back, {}});
  // A flag, not a queue entry: several back presses between two frames count as one.
  backQueued_ = true;
}

bool InputSystem::IsPointerOverUI() const { return uiHitTest && uiHitTest(position_) != nullptr; }

std::optional<RaycastHit> InputSystem::RaycastScreen(const glm::vec2& screen) const {
  Camera* cam = Camera::main();
  if (!cam || !raycast) return std::nullopt;
  return raycast(cam->ScreenPointToRay(screen));
}

GameObject* InputSystem::Probe(const glm::vec2& screen) const {
  if (uiHitTest)
    if (GameObject* ui = uiHitTest(screen)) return ui;
  auto hit = RaycastScreen(screen);
  return hit ? hit->object : nullptr;
}

void InputSystem::Deliver(const Event& e) {
  position_ = e.screen;
  switch (e.kind) {
    case Event::Move:
      if (uiPointerMove) uiPointerMove(e.screen);
      break;
    case Event::Down: {
      down_ = true;
      // Both hit tests run before the UI hook, so nothing that hook changes can alter what this
      // press began on.
      pressWasOnUi_ = uiHitTest && uiHitTest(e.screen);
      pressedOn_ = nullptr;
      if (!pressWasOnUi_)
        if (auto hit = RaycastScreen(e.screen)) pressedOn_ = hit->object->ref();
      if (uiPointerDown) uiPointerDown(e.screen);
      break;
    }
    case Event::Up: {
      down_ = false;
      releasedThisFrame_ = true;
      if (uiPointerUp) uiPointerUp(e.screen);
      // A tap on a collider: pressed and released over the same one. The tap handlers make no
      // UI check of their own; a press that began on the UI never reaches a collider.
      if (GameObject* target = pressedOn_.get(); target && !pressWasOnUi_) {
        auto hit = RaycastScreen(e.screen);
        if (hit && hit->object == target && target->activeInHierarchy()) {
          // Walks a copy, since OnTap may add components to the object; each is checked at its
          // turn because an earlier handler may have disabled it.
          std::vector<Component*> comps;
          for (auto& c : target->components()) comps.push_back(c.get());
          for (Component* c : comps)
            if (c->isActiveAndEnabled()) ComponentFault::Run(*c, "OnTap", [c] { c->OnTap(); });
        }
      }
      pressedOn_ = nullptr;
      break;
    }
  }
}

void InputSystem::PreUpdate(World& world) {
  releasedThisFrame_ = false;
  backThisFrame_ = backQueued_;
  backQueued_ = false;
  // Events that a handler queues during delivery wait for the next frame. A press and release in
  // one batch leave held() false but releasedThisFrame() true.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) Deliver(e);
}

namespace Input {
namespace {
InputSystem* Sys() {
  World* w = World::Current();
  return w ? w->GetSystem<InputSystem>() : nullptr;
}
}  // namespace
glm::vec2 PointerPosition() {
  auto* s = Sys();
  return s ? s->pointerPosition() : glm::vec2(-1.0f);
}
bool PrimaryReleasedThisFrame() {
  auto* s = Sys();
  return s && s->releasedThisFrame();
}
bool IsPointerOverUI() {
  auto* s = Sys();
  return s && s->IsPointerOverUI();
}
std::optional<RaycastHit> RaycastFromMainCamera(const glm::vec2& screen) {
  auto* s = Sys();
  return s ? s->RaycastScreen(screen) : std::nullopt;
}
}  // namespace Input

}  // namespace wh

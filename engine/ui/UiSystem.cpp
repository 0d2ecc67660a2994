/*
 * Turns raw pointer positions into presses, drags and clicks. PointerDown runs the hit test and
 * stores a Press under the pointer id; PointerMove and PointerUp look that entry up and do nothing
 * when there is none, so a press keeps its target wherever the pointer goes. Deliver sends a hook
 * to the object hit and then to its button's object. ProgrammaticClick first works out whether a
 * tap would land, then goes through the same PointerDown and PointerUp. Press targets are held as
 * handles, because hooks run between the events and may remove objects.
 */
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <vector>

#include "engine/core/ComponentFault.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicLookup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiWalk.h"

namespace wh {

namespace {

// One enabled catching graphic is enough for the whole object; a disabled one does not count.
bool CatchesPointer(const GameObject& object, const GraphicLookup& graphicOf) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const Graphic* g = graphicOf(*c); g && g->CatchesPointer()) return true;
  }
  return false;
}

// The object whose button a press on `hit` presses: the nearest with a Button, or `hit` itself.
GameObject* HandlerOf(GameObject* hit) {
  if (!hit) return nullptr;
  // The walk starts at `hit` itself and does not look at whether the button is enabled, so a
  // disabled button still becomes the handler; Deliver then skips that component.
  for (Transform* t = &hit->transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Button>()) return &t->gameObject();
  return hit;
}

ScrollRect* ScrollOf(GameObject* hit) {
  // Unlike HandlerOf, this passes over disabled scroll views, so an outer one can take the drag.
  // With nested views the innermost active one wins.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

glm::vec2 ToCanvas(const GameObject* object, const glm::vec2& screen) {
  if (const Canvas* c = object ? Canvas::RootOf(*object) : nullptr) return c->ScreenToCanvas(screen);
  return screen;
}

std::string Quoted(const GameObject& o) {
  std::string q(1, '\'');
  q.append(o.Path()).push_back('\'');
  return q;
}

std::string PointText(const glm::vec2& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

}  // namespace

void UiSystem::SetViewport(float x, float y, float w, float h) {
  viewport_ = {x, y, w, h};
  hasViewport_ = true;
  ApplyViewport();
}

void UiSystem::ApplyViewport() const {
  // Until a viewport has been set the canvases keep their own; without this test they would be
  // given the zero rectangle of viewport_.
  if (!hasViewport_) return;
  world_.ForEachComponent<Canvas>(
      true, [this](Canvas& c) { c.SetViewport(viewport_.x, viewport_.y, viewport_.z, viewport_.w); });
}

void UiSystem::PreUpdate(World&) {
  ApplyViewport();
}

void UiSystem::SceneUnloading(World&) {
  // Open presses are dropped without an Up hook; a later move or up for those pointer ids finds no
  // entry and is ignored.
  presses_.clear();
}

GameObject* UiSystem::HitTest(const glm::vec2& screen) const {
  // Applied here as well as in PreUpdate, so that a canvas created since then already converts
  // points with the right viewport.
  ApplyViewport();
  GameObject* hit = nullptr;
  const GraphicLookup graphicOf(world_);
  // Layout mode leaves out the buttons' press scale, so a shrinking button does not pull its edge
  // away from the finger between press and release.
  WalkUi(world_, UiWalkMode::Layout, [&](const UiNode& node) {
    if (!node.blocksRaycasts || !CatchesPointer(*node.object, graphicOf)) return;
    const glm::vec2 p = node.canvas->ScreenToCanvas(screen);
    if (node.clip && !node.clip->Contains(p)) return;
    if (node.placement.Contains(p)) hit = node.object;  // later in draw order wins
  });
  return hit;
}

void UiSystem::Deliver(const Press& press, Hook hook, const glm::vec2& screen, int pointerId) {
  std::vector<GameObject*> targets;
  if (GameObject* h = press.hit.get()) targets.push_back(h);
  // When the button's own object was hit, both handles name the same object; the comparison keeps
  // it from getting the hook twice.
  if (GameObject* b = press.handler.get(); b && (targets.empty() || b != targets[0])) targets.push_back(b);
  for (GameObject* target : targets) {
    PointerEvent e;
    e.screen = screen;
    e.canvas = ToCanvas(target, screen);
    e.pointerId = pointerId;
    // A hook may add or remove components; walk a snapshot of handles.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.push_back(c->ref());
    for (const Ref<Component>& r : comps) {
      // An earlier hook in this loop may have destroyed or disabled this component, so both are
      // tested just before the call. Components added by a hook are not in the snapshot and miss
      // this event.
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      switch (hook) {
        case Hook::Down:
          ComponentFault::Run(*c, "OnPointerDown", [&] { c->OnPointerDown(e); });
          break;
        case Hook::Up:
          ComponentFault::Run(*c, "OnPointerUp", [&] { c->OnPointerUp(e); });
          break;
        case Hook::Click:
          ComponentFault::Run(*c, "OnPointerClick", [&] { c->OnPointerClick(e); });
          break;
      }
    }
  }
}

void UiSystem::PointerDown(const glm::vec2& screen, int pointerId) {
  // A second down without an up (a lost event) ends the first press without a click.
  if (auto it = presses_.find(pointerId); it != presses_.end()) {
    // Copied and erased before the hooks run, since a hook that calls back into this system could
    // change the map. The Up is reported at the old press's last position, as `screen` belongs to
    // the new press.
    const Press old = it->second;
    presses_.erase(it);
    Deliver(old, Hook::Up, old.last, pointerId);
  }
  GameObject* hit = HitTest(screen);
  Press press;
  press.start = press.last = screen;
  if (hit) {
    press.hit = hit->ref();
    press.handler = HandlerOf(hit)->ref();
    if (ScrollRect* s = ScrollOf(hit)) press.scroll = s->ref<ScrollRect>();
  }
  // Stored before the Down hooks run, so a hook that calls back in finds the press. Deliver works
  // on the local copy, which stays valid if the map changes.
  presses_[pointerId] = press;
  Deliver(press, Hook::Down, screen, pointerId);
}

void UiSystem::PointerMove(const glm::vec2& screen, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  ScrollRect* scroll = press.scroll.get();
  glm::vec2 from = press.last;
  // The distance counts in any direction and must exceed the threshold: with 10, a move from y 100
  // to 110 is still a press, while 111 starts a drag that scrolls by the whole 11 pixels. Once
  // set, `dragging` stays set until the press ends.
  if (scroll && !press.dragging && glm::distance(screen, press.start) > dragThreshold) {
    press.dragging = true;
    from = press.start;  // the content follows the finger from where it went down
    if (GameObject* h = press.handler.get())
      if (auto* b = h->GetComponent<Button>()) b->CancelPress();
  }
  if (scroll && press.dragging) {
    const Canvas* canvas = Canvas::RootOf(scroll->gameObject());
    // Subtracting two converted points cancels the canvas offset and leaves the scaled movement.
    // Window y grows downwards, so the fallback subtracts the other way round: a finger going from
    // 300 up to 280 gives +20.
    const float dy =
        canvas ? canvas->ScreenToCanvas(screen).y - canvas->ScreenToCanvas(from).y : from.y - screen.y;
    scroll->ScrollBy(dy);
  }
  // Updated without a scroll view too: it is the start of the next step and the place where a lost
  // press is ended.
  press.last = screen;
}

void UiSystem::PointerUp(const glm::vec2& screen, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  Deliver(press, Hook::Up, screen, pointerId);
  // A press on empty space has a null handler; without this test a release on empty space would
  // match it as the same target.
  if (press.dragging || !press.handler) return;
  // The hit test runs after the Up hooks, so it sees what they changed. Comparing handlers rather
  // than hits makes a press on a button's icon and a release on its label one click.
  if (HandlerOf(HitTest(screen)) == press.handler.get()) Deliver(press, Hook::Click, screen, pointerId);
}

void UiSystem::Scroll(const glm::vec2& screen, float notches) {
  // ScrollBy takes positive amounts for content moving up, hence the minus: one notch up at a
  // sensitivity of 30 scrolls by -30.
  if (ScrollRect* s = ScrollOf(HitTest(screen))) s->ScrollBy(-notches * s->scrollSensitivity);
}

std::string UiSystem::ProgrammaticClick(Button* button) {
  if (!button) return "no button given";
  GameObject& object = button->gameObject();
  const std::string name = Quoted(object);
  if (!object.activeInHierarchy() || !button->enabled()) return "button " + name + " is inactive";
  Canvas* canvas = Canvas::RootOf(object);
  if (!canvas) return "button " + name + " is not on a canvas";
  if (!canvas->isActiveAndEnabled()) return "button " + name + " is on a hidden canvas";

  ApplyViewport();
  const UiPlacement place = PlaceObject(object);
  const glm::vec2 centre = place.ToCanvas(place.local.center());
  // This and the clip test come before the hit test, which would also miss in these cases but
  // could not tell why.
  if (!canvas->CanvasRect().Contains(centre))
    return "button " + name + " is off screen: its centre " + PointText(centre) + " is outside the canvas";
  if (const auto clip = ClipOf(object); clip && !clip->Contains(centre))
    return "button " + name + " is scrolled out of its view";

  const glm::vec2 screen = canvas->CanvasToScreen(centre);
  GameObject* hit = HitTest(screen);
  // An icon or label of the button in front of its centre is fine, because HandlerOf leads from it
  // back to the button.
  if (HandlerOf(hit) != &object) {
    if (!hit) return "button " + name + " has nothing that catches the pointer at its centre";
    return "button " + name + " is covered by " + Quoted(*hit) + " at its centre";
  }
  if (!button->IsInteractable()) return "button " + name + " is not interactable";

  // Both calls use the same point with no move between, so the press cannot become a drag. The
  // separate pointer id leaves a real finger's press untouched.
  PointerDown(screen, kAutomationPointer);
  PointerUp(screen, kAutomationPointer);
  return {};
}

}  // namespace wh

// The walk over every UI object in draw order, shared by the draw list and the hit tests so
// that what is drawn last is what is hit first.
//
// Draw order: canvases by sortOrder (lower first, ties in creation order); inside a canvas,
// depth first, a parent before its children, children in sibling order (so SetAsLastSibling
// brings an object to the front). Inactive objects are skipped with everything below them.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

namespace wh {

// The walks run over the whole UI several times a frame, so they look components up by exact
// class (a pointer compare) instead of dynamic_cast.
template <class T>
T* ExactComponent(const GameObject& object) {
  for (const auto& c : object.components())
    if (&c->Type() == &T::StaticType() && !c->destroyed()) return static_cast<T*>(c.get());
  return nullptr;
}
class Canvas;
class GameObject;
class World;

struct UiNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  UiPlacement placement;
  glm::vec4 tint{1.0f};        // canvas groups' alpha times the buttons' look (Look walks only)
  std::optional<Rect> clip;    // the scroll views above, intersected
  bool blocksRaycasts = true;  // no canvas group above says otherwise
};

enum class UiWalkMode {
  Layout,  // placements as laid out, without the buttons' look (hit tests)
  Look,    // with the buttons' press scale (drawing)
};

// Active, enabled canvases that are not inside another canvas, in draw order.
std::vector<Canvas*> CanvasesInDrawOrder(const World& world);
// Calls `visit` for every active object of every canvas, in draw order. `visit` must not
// change the hierarchy.
void WalkUi(const World& world, UiWalkMode mode, const std::function<void(const UiNode&)>& visit);
// The clip that the scroll views above `object` put on it (none if there are none).
std::optional<Rect> ClipOf(const GameObject& object);

}  // namespace wh

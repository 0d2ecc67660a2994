/*
 * Walks the UI tree depth first, handing each object's placement, tint, clip and raycast state
 * down to its children. WalkUi starts one walk per root canvas, and Visit passes its UiNode by
 * value, so what a branch changes never reaches its siblings. ClipOf works out the same clip for a
 * single object by climbing from it instead.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace wh {

namespace {

void Visit(GameObject& object, UiNode node, UiWalkMode mode,
           const std::function<void(const UiNode&)>& visit) {
  node.object = &object;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    const TypeInfo* type = &c->Type();
    if (type == &CanvasGroup::StaticType()) {
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      node.tint.a *= g->alpha;
      // Only ever turned off: a group further down cannot turn raycasts back on for its part of
      // the tree.
      if (!g->blocksRaycasts) node.blocksRaycasts = false;
    } else if (type == &Button::StaticType() && mode == UiWalkMode::Look) {
      // A button's look is only drawn; working it out (is it interactable, under which canvas
      // groups) is most of what a hit test's walk would cost.
      const auto* b = static_cast<const Button*>(c.get());
      node.tint *= b->CurrentTint();
      node.placement.scale *= b->CurrentScale();
    }
  }
  visit(node);

  // The clip goes into the copy for the children, after the visit: a scroll view's own graphic is
  // cut only by the views above it.
  UiNode child = node;
  if (auto* scroll = ExactComponent<ScrollRect>(object); scroll && scroll->enabled()) {
    const Rect view = node.placement.WorldRect();
    child.clip = node.clip ? Intersect(*node.clip, view) : view;
  }
  for (Transform* t : object.transform().children()) {
    GameObject& c = t->gameObject();
    if (!c.activeSelf()) continue;
    UiNode next = child;
    next.placement = PlaceChild(node.placement, c);
    Visit(c, std::move(next), mode, visit);
  }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindComponents<Canvas>(false))
    if (Canvas::RootOf(c->gameObject()) == c) out.push_back(c);
  // The stable sort keeps canvases of equal sortOrder in the order in which they were found.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void WalkUi(const World& world, UiWalkMode mode, const std::function<void(const UiNode&)>& visit) {
  for (Canvas* canvas : CanvasesInDrawOrder(world)) {
    UiNode root;
    root.canvas = canvas;
    root.placement = CanvasPlacement(*canvas);
    Visit(canvas->gameObject(), std::move(root), mode, visit);
  }
}

std::optional<Rect> ClipOf(const GameObject& object) {
  const Canvas* root = Canvas::RootOf(object);
  std::optional<Rect> clip;
  // Starts at the parent, since an object's own scroll view clips its children and not itself, as
  // in Visit.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (auto* scroll = t->gameObject().GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
      const Rect view = scroll->ViewportRect();
      clip = clip ? Intersect(*clip, view) : view;
    }
    if (root && &t->gameObject() == &root->gameObject()) break;  // nothing above the canvas clips
  }
  return clip;
}

}  // namespace wh

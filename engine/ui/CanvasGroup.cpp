/*
 * Answers whether an object may be pressed or catch the pointer by walking from it up to the root;
 * the first enabled group that refuses ends the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace wh {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  // Goes through accessors because alpha is a UnitInterval, exposed here as a plain float.
  t.Property(
       "alpha", [](const CanvasGroup& g) { return static_cast<float>(g.alpha); },
       [](CanvasGroup& g, float a) { g.alpha = a; })
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  // A disabled group is passed over, and an object with no groups above it is allowed.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
      return false;
  return true;
}

}  // namespace wh

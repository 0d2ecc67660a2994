// Settings for a whole subtree of the UI: its alpha (multiplied into every colour below, so a
// panel fades as one), whether its buttons can be pressed, and whether it catches the pointer
// at all (a fading overlay that must not swallow taps sets blocksRaycasts false). Groups nest:
// alphas multiply, and any group that says no wins.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UnitInterval.h"

namespace wh {

class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";
  static void Describe(TypeBuilder<CanvasGroup>& t);

  UnitInterval alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Whether the groups above `object` (itself included) let its buttons be pressed.
  static bool AllowsInteraction(const GameObject& object);
  // Whether the groups above `object` (itself included) let it catch the pointer.
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace wh

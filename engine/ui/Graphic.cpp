/*
 * Fills the fields that draw items have in common, taking a rectangle from the graphic's own space
 * to the canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace wh {

UiDrawItem UiDrawContext::Item(UiDrawKind kind, const Rect& r) const {
  UiDrawItem item;
  item.kind = kind;
  item.objectId = object ? object->id() : 0;
  item.canvasSortOrder = canvasSortOrder;
  const float s = placement.scale;
  // Only scale and origin are applied; the rotation travels separately, with the origin as pivot.
  item.rect = {placement.origin.x + r.x * s, placement.origin.y + r.y * s, r.w * s, r.h * s};
  item.pivot = placement.origin;
  item.rotation = glm::degrees(placement.rotation);
  item.clip = clip;
  return item;
}

}  // namespace wh

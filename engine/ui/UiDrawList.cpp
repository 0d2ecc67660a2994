/*
 * Builds the item list in one walk over the UI: the node's placement, tint and clip go into a
 * context, and its enabled graphics append to one shared vector, so the order of the walk is the
 * order of drawing.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicLookup.h"
#include "engine/ui/UiWalk.h"

namespace wh {

std::vector<UiDrawItem> BuildDrawList(const World& world) {
  std::vector<UiDrawItem> items;
  const GraphicLookup graphicOf(world);
  WalkUi(world, UiWalkMode::Look, [&](const UiNode& node) {
    UiDrawContext ctx;
    ctx.object = node.object;
    ctx.placement = node.placement;
    ctx.tint = node.tint;
    ctx.clip = node.clip;
    ctx.canvasSortOrder = node.canvas->sortOrder;
    for (const auto& c : node.object->components()) {
      if (!c->enabled()) continue;
      const Graphic* graphic = graphicOf(*c);
      if (!graphic) continue;
      const std::size_t first = items.size();
      graphic->AppendDrawItems(ctx, items);
      // A long list scrolled far away should cost the renderer nothing.
      if (node.clip && node.placement.rotation == 0.0f) {
        // Goes backwards so that an erase does not shift items still to be checked, and stops at
        // the first item this graphic added. Turned nodes are left out because rect is stored
        // before the turn.
        for (std::size_t i = items.size(); i-- > first;) {
          const Rect overlap = Intersect(items[i].rect, *node.clip);
          if (overlap.w <= 0.0f || overlap.h <= 0.0f)
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    }
  });
  return items;
}

}  // namespace wh

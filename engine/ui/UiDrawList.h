// The UI layer of a frame as a list of items in draw order (see UiWalk.h), for the renderer.
// Inactive objects, disabled graphics, invisible items (alpha 0, empty rectangles, empty
// texts, fills at 0) and items wholly outside their clip add nothing.
#pragma once
#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace wh {

class World;

std::vector<UiDrawItem> BuildDrawList(const World& world);

}  // namespace wh

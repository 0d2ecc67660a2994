#pragma once

namespace wh::tween {

// Registers the tween components (the animator) for lookups by name (automation, saved scenes).
void RegisterTypes();

}  // namespace wh::tween

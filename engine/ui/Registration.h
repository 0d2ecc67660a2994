#pragma once

namespace wh::ui {

// Registers the UI components (canvas, rectangles, images, text, buttons, scroll views) for lookups by name
// (automation, saved scenes).
void RegisterTypes();

}  // namespace wh::ui

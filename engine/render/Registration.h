#pragma once

namespace wh::render {

// Registers the renderer's components (cameras, mesh renderers, outlines, lights, particles) for lookups by
// name (automation, saved scenes).
void RegisterTypes();

}  // namespace wh::render

// The small value types the renderer's callers hand in: handles, rectangles, materials,
// outlines, particles and the per-frame counters.
//
// Conventions used everywhere in engine/render:
//  - Colours are sRGB-encoded RGBA in 0..1 with straight (not premultiplied) alpha. Lighting
//    happens in linear space; the output is encoded back to sRGB in the shaders.
//  - Images handed to the renderer are rows top to bottom, RGBA8, straight alpha. They are
//    stored premultiplied and bottom row first, so in UI UV rects (0, 0) is the image's
//    bottom-left corner, the same as a render target's texture.
//  - Mesh UVs (MeshData) count v from the image's top row down, as MeshBuilder lays them out;
//    the upload turns them over to match the stored textures.
//  - Window pixel rectangles (viewport, ReadPixels) count from the window's bottom-left
//    corner, as glViewport does.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace wh {

// A handle is the 1-based slot of a resource; 0 is "none". Slots are never reused, so a handle
// to a destroyed resource stays invalid instead of silently naming a newer one.
template <typename Tag>
struct Handle {
  std::uint32_t id = 0;
  constexpr explicit operator bool() const { return id != 0; }
  friend constexpr bool operator==(Handle a, Handle b) { return a.id == b.id; }
};
using MeshHandle = Handle<struct MeshTag>;
using TextureHandle = Handle<struct TextureTag>;
using RenderTargetHandle = Handle<struct RenderTargetTag>;

// Rect, kFullUv and FillOrigin are shared with the UI toolkit (engine/ui/Rect.h).

struct Material {
  // Optional image laid over the instance colour through the mesh UVs, using the image's alpha
  // (a glyph on a letter block: the block shows its colour where the glyph is transparent).
  TextureHandle albedo{};
  float roughness = 0.45f;  // 0 = tight bright highlight, 1 = broad dull one
  float specular = 0.35f;   // strength of the highlight
  float emissive = 0.0f;    // 0 = fully lit, 1 = shows its colour unlit (shadows and light ignored)
};

// How a mesh is outlined (MeshBuilder already uses the name Outline for 2D polygons).
struct OutlineStyle {
  bool on = false;
  glm::vec4 colour{1.0f};
  float widthPx = 5.0f;  // in pixels of the viewport the mesh is drawn into
};

struct Particle {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // full width of the camera-facing quad, world units
  glm::vec4 colour{1.0f};
  float rotation = 0.0f;  // degrees, about the view direction
};

enum class ParticleBlend { Alpha, Additive };

struct TextureOptions {
  bool linear = true;    // linear filtering; false = nearest (pixel art, test patterns)
  bool mipmaps = false;  // build mipmaps (textures seen small and at angles, e.g. glyphs on blocks)
  bool repeat = false;   // wrap instead of clamping at the edges
};

// Counters of the last finished frame, over every pass (shadow, scene, outline, UI, targets).
struct RenderStats {
  int drawCalls = 0;
  std::int64_t instances = 0;  // instances over all instanced draws (particles included)
  std::int64_t triangles = 0;
  int shadowPasses = 0;  // shadow maps drawn (a map whose casters stood still is kept, not redrawn)
};

}  // namespace wh

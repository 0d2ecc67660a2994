// The letter and item catalogues: what every template of the heap looks like.
//
// Items: entry i is item template i (kind i + 37). Each is an everyday object built of several
// coloured parts. Any two items differ in shape AND in their own colour (paint 0), so the heap
// stays readable without colour vision. The lowest indices hold the most familiar, most
// different objects, because the early levels draw only from them (levels 1-5 use 0..5, 6-10
// use 0..10, and so on; from level 51 on, 0..145).
// Letters: entry i is letter template i (kind i + 1): 'A'..'Z', then '0'..'9'.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

struct ItemDef {
  // How the physics should wrap a copy: Box = the mesh bounds, Sphere = a ball of half the
  // largest extent, ConvexHull = the hull of the mesh's vertices.
  enum class ColliderShape { Box, Sphere, ConvexHull };

  std::string name;                     // what a person would call it ("rubber duck")
  std::string shapeId;                  // names the recipe that built the mesh, unique in the catalogue
  std::function<wh::MeshData()> build;  // the raw mesh; use BuildItemMesh for the fitted one
  glm::vec3 colour;                     // linear RGB, 0..1: the item's own colour, paints[0]
  std::vector<glm::vec3> paints;        // linear RGB of each paint the mesh's parts point at
  ColliderShape collider;
};

// At least 146 items, in template order.
const std::vector<ItemDef>& ItemCatalog();

// Item `index`'s mesh, centred and scaled so its largest extent is 1 (copies rest at scale
// 0.7). Deterministic; cheap enough to call once per template at scene build. An index
// outside the catalogue gives an empty mesh.
wh::MeshData BuildItemMesh(int index);
// Item `index`'s palette: one texel per paint, sRGB, opaque. Every vertex of the item's mesh
// has its UV at the centre of one of these texels.
wh::Image BuildItemPalette(int index);

struct LetterDef {
  char glyph;        // 'A'..'Z', '0'..'9'
  glm::vec3 colour;  // linear RGB, 0..1: the block
  glm::vec3 ink;     // linear RGB: the glyph, dark on these light blocks
};

// 36 letters, index = kind - 1.
const std::vector<LetterDef>& LetterCatalog();

// The catalogues keep linear colours (they were chosen and spaced in a perceptual space); the
// renderer's material colours are sRGB-encoded, so convert on the way in.
glm::vec3 ToSrgb(glm::vec3 linear);

// The block every letter copy is made of: a rounded cube of extent 1 whose front and back
// faces carry the glyph (see MeshBuilder::RoundedBox for the UV layout).
wh::MeshData BuildLetterMesh();

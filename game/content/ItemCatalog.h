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
#include "game/content/ItemDef.h"
#include "game/content/LetterDef.h"

// At least 146 items, in template order.
const std::vector<ItemDef>& ItemCatalog();

// Item `index`'s mesh, centred and scaled so its largest extent is 1 (copies rest at scale
// 0.7). Deterministic; cheap enough to call once per template at scene build. An index
// outside the catalogue gives an empty mesh.
wh::MeshData BuildItemMesh(int index);
// The corners of item `index`'s physics hull: its recipe's full mesh, fitted as BuildItemMesh
// fits the drawn one (whose round parts have only the sides their size on screen needs, and
// which is stretched to the same box). Empty outside the catalogue.
std::vector<glm::vec3> BuildItemHullPoints(int index);
// Both at once, for the cost of one.
struct ItemMeshes {
  wh::MeshData mesh;
  wh::MeshData caster;  // what its shadow is drawn from: coarser still (see CasterDetail)
  std::vector<glm::vec3> hull;
};
ItemMeshes BuildItemMeshes(int index);
// Item `index`'s palette: one texel per paint, sRGB, opaque. Every vertex of the item's mesh
// has its UV at the centre of one of these texels.
wh::Image BuildItemPalette(int index);


// 36 letters, index = kind - 1.
const std::vector<LetterDef>& LetterCatalog();

// The catalogues keep linear colours (they were chosen and spaced in a perceptual space); the
// renderer's material colours are sRGB-encoded, so convert on the way in.
glm::vec3 ToSrgb(glm::vec3 linear);

// The block every letter copy is made of: a rounded cube of extent 1 whose front and back
// faces carry the glyph (see MeshBuilder::RoundedBox for the UV layout).
wh::MeshData BuildLetterMesh();
// What a letter block's shadow is drawn from, in the same space as BuildLetterMesh.
wh::MeshData BuildLetterCaster();

// How each item of the heap is made: an everyday object built of coloured parts. The lists are
// long on purpose, one entry per template in template order, like the list an editor would
// show. The first list holds the templates of levels 1-50 (the most familiar objects, most
// unlike one another); the others hold the rest, which only levels from 51 on draw.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

struct ItemRecipe {
  enum class Collider { Box, Sphere, ConvexHull };
  std::string name;
  glm::vec3 colour;                // sRGB, the wish for paint 0; the catalogue keeps it apart from the rest
  std::vector<glm::vec3> accents;  // sRGB, paints 1.. as drawn
  std::function<wh::MeshData()> build;
  Collider collider = Collider::ConvexHull;
};

void AddFirstItems(std::vector<ItemRecipe>& out);      // templates 0..50
void AddKitchenItems(std::vector<ItemRecipe>& out);    // food
void AddHouseholdItems(std::vector<ItemRecipe>& out);  // things about the house
void AddToyboxItems(std::vector<ItemRecipe>& out);     // toys, tools, stationery, sport

// Accent paints shared by many objects (sRGB).
namespace Paints {
inline const glm::vec3 kStem{0.45f, 0.28f, 0.12f};
inline const glm::vec3 kLeaf{0.22f, 0.62f, 0.18f};
inline const glm::vec3 kWhite{0.96f, 0.96f, 0.93f};
inline const glm::vec3 kInk{0.14f, 0.13f, 0.16f};
inline const glm::vec3 kMetal{0.74f, 0.76f, 0.8f};
inline const glm::vec3 kWood{0.78f, 0.55f, 0.3f};
inline const glm::vec3 kGold{0.96f, 0.76f, 0.2f};
inline const glm::vec3 kRed{0.88f, 0.14f, 0.14f};
inline const glm::vec3 kGlass{0.7f, 0.88f, 1.0f};
inline const glm::vec3 kCrust{0.86f, 0.6f, 0.3f};
}  // namespace Paints

// One item template of the catalogue: its name, shape, mesh builder, paints and collider.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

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

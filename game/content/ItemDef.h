// One item template of the catalogue: its name, shape, mesh builder, colour and collider.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/MeshData.h"

struct ItemDef {
  // How the physics should wrap a copy: Box = the mesh bounds, Sphere = a ball of half the
  // largest extent, ConvexHull = the hull of the mesh's vertices.
  enum class ColliderShape { Box, Sphere, ConvexHull };

  std::string name;                     // what a person would call it ("five-point star")
  std::string shapeId;                  // family and parameters ("star:5:0.22"), unique in the catalogue
  std::function<wh::MeshData()> build;  // the raw mesh; use BuildItemMesh for the fitted one
  glm::vec3 colour;                     // linear RGB, 0..1
  ColliderShape collider;
};

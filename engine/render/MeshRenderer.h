// Draws a mesh at its object's transform, with a colour and an optional image laid over it
// (the glyph on a letter block). Meshes and images are shared between copies of a template, so
// the renderer uploads each once and draws all copies of one mesh in one instanced call.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

namespace wh {

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& t);

  std::shared_ptr<const MeshData> mesh;
  std::shared_ptr<const Image> texture;  // optional
  glm::vec4 colour{1.0f};
  float roughness = 0.45f;
  float specular = 0.35f;
  float emissive = 0.0f;
  bool castShadows = true;
};

// The outline highlight: a coloured line of a fixed pixel width around the object's silhouette,
// drawn while the component is enabled.
class OutlineEffect : public Behaviour<OutlineEffect> {
 public:
  static constexpr const char* kTypeName = "OutlineEffect";
  static void Describe(TypeBuilder<OutlineEffect>& t);

  glm::vec4 OutlineColor{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, each 0..1
  float OutlineWidth = 5.0f;                       // pixels
};

// A directional light with ambient fill; the first enabled one lights the scene.
class DirectionalLight : public Behaviour<DirectionalLight> {
 public:
  static constexpr const char* kTypeName = "DirectionalLight";
  static void Describe(TypeBuilder<DirectionalLight>&) {}

  glm::vec3 colour{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.42f, 0.45f, 0.52f};
  glm::vec3 shadowBoxMin{-6.0f, -2.0f, -14.0f};
  glm::vec3 shadowBoxMax{6.0f, 4.0f, 4.0f};
};

}  // namespace wh

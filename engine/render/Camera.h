// A perspective camera. It looks along its object's forward axis (local +Z) with its up axis
// as up. Screen points are window pixels with the origin at the top-left; viewport points run
// 0..1 across the camera's viewport with the origin at the bottom-left.
#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace wh {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Behaviour<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";
  static void Describe(TypeBuilder<Camera>& t);

  float fieldOfView = 40.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 100.0f;
  glm::vec4 clearColour{0.55f, 0.78f, 0.95f, 1.0f};
  bool isMain = true;
  int depth = 0;  // cameras draw in increasing depth
  // Where the camera draws: the window (0 x 0), or a texture of this size that the scene drawer
  // makes and names in `targetTexture` (a renderer texture id, for a RawImage to show). A camera
  // that draws into a texture should not be main: taps ray-cast through the main camera.
  glm::ivec2 targetSize{0, 0};
  std::uint32_t targetTexture = 0;

  // The main camera: the enabled camera marked isMain with the lowest depth.
  static Camera* main();

  // The pixel rectangle the camera draws into, and the window height (to flip y).
  void SetViewport(const glm::ivec4& rect, int windowHeight);
  const glm::ivec4& viewport() const { return viewport_; }
  float aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // x, y in 0..1 over the viewport, z = distance along the view axis (negative: behind).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // Window pixels (origin top-left) of a world point; nullopt when it is behind the camera.
  std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec2 ViewportToScreenPoint(const glm::vec2& viewport) const;

 private:
  // Until a host says otherwise: the default 540 x 960 portrait window.
  glm::ivec4 viewport_{0, 0, 540, 960};
  int windowHeight_ = 960;
};

}  // namespace wh

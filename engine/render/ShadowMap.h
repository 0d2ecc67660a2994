// The directional light's depth map: an orthographic camera fitted around a box of the world
// (the tray and its heap), rendered before the scene and sampled with PCF.
#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace wh {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Create(int size);
  // Binds the depth framebuffer, sets its viewport and clears it.
  void BeginPass() const;
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

  // Light view-projection that sees the whole box along `direction` (the way the light
  // travels), with depth covering the box and nothing else.
  static glm::mat4 FitLight(const glm::vec3& direction, const glm::vec3& boxMin, const glm::vec3& boxMax);
  // Size of one shadow-map texel in world units for a light fitted by FitLight.
  static float TexelWorldSize(const glm::mat4& lightViewProj, int mapSize);

 private:
  GLuint fbo_ = 0;
  GLuint texture_ = 0;
  int size_ = 0;
};

}  // namespace wh

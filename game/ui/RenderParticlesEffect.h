// Particles shown in a UI image: a camera (its own object's unless one is set) draws into a
// texture of `imageResolution` pixels, and `targetImage` shows that texture. The camera is made
// a non-main one, so taps keep ray-casting through the game's own camera and never through it.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace wh {
class Camera;
class RawImage;
}  // namespace wh

class RenderParticlesEffect : public wh::Behaviour<RenderParticlesEffect> {
 public:
  static constexpr const char* kTypeName = "RenderParticlesEffect";
  static void Describe(wh::TypeBuilder<RenderParticlesEffect>& t);

  wh::Ref<wh::Camera> particlesCamera;
  glm::ivec2 imageResolution{256, 256};
  wh::Ref<wh::RawImage> targetImage;

  void Awake() override;
  // The texture exists once the window has drawn a frame; the image follows it from then on.
  void LateUpdate() override;

 private:
  glm::ivec2 renderTexture{0, 0};
};

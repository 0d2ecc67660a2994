/*
 * Awake settles which camera to use and sets its output size, then LateUpdate hands that camera's
 * texture id to the image each frame. With no camera or no image, nothing is handed over.
 */
#include "game/ui/RenderParticlesEffect.h"

#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

void RenderParticlesEffect::Describe(wh::TypeBuilder<RenderParticlesEffect>& t) {
  using C = RenderParticlesEffect;
  t.Field("particlesCamera", &C::particlesCamera).Field("targetImage", &C::targetImage);
}

void RenderParticlesEffect::Awake() {
  if (!particlesCamera)
    if (auto* own = gameObject().GetComponent<wh::Camera>()) particlesCamera = own->ref<wh::Camera>();
  if (!particlesCamera) return;
  // Read once: a later change of `imageResolution` does not reach the camera.
  renderTexture = imageResolution;
  particlesCamera->isMain = false;
  particlesCamera->targetSize = renderTexture;
  // A clear background, so only the particles show over the UI behind the image.
  particlesCamera->clearColour.a = 0.0f;
}

void RenderParticlesEffect::LateUpdate() {
  if (particlesCamera && targetImage) targetImage->textureId = particlesCamera->targetTexture;
}

/*
 * Makes the camera, mesh, outline, light and particle components known to the type registry in one
 * call.
 */
#include "engine/render/Registration.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"

namespace wh::render {

void RegisterTypes() {
  RegisterType<Camera>();
  RegisterType<MeshRenderer>();
  RegisterType<OutlineEffect>();
  RegisterType<DirectionalLight>();
  RegisterType<ParticleEffect>();
}

}  // namespace wh::render

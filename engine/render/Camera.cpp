/*
 * Picks the main camera and converts points between world, viewport and window space. Picking and
 * projecting use the same two matrices, so a point projected to the screen and cast back gives a
 * ray through it. The viewport rectangle counts y from the bottom and window points from the top,
 * so both directions need the window height given to SetViewport.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace wh {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView).Field("isMain", &Camera::isMain).Field("depth", &Camera::depth);
}

Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  Camera* best = nullptr;
  // Only a strictly lower depth replaces the best, so of equal cameras the first found stays.
  for (Camera* c : w->FindComponents<Camera>(false))
    if (c->isMain && (!best || c->depth < best->depth)) best = c;
  return best;
}

void Camera::SetViewport(const glm::ivec4& rect, int windowHeight) {
  viewport_ = rect;
  windowHeight_ = windowHeight;
}

float Camera::aspect() const {
  // A viewport without height would divide by zero; 9:16 matches the default 540 x 960.
  return viewport_.w > 0 ? static_cast<float>(viewport_.z) / static_cast<float>(viewport_.w) : 9.0f / 16.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  return glm::lookAt(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  // Window pixels -> normalised device coordinates over our viewport.
  const float vx = (screen.x - static_cast<float>(viewport_.x)) / static_cast<float>(viewport_.z);
  // The viewport's top edge is measured from the window's top. With the default viewport, y = 240
  // gives 0.25, hence 0.5 in device coordinates.
  const float vyTop = (screen.y - static_cast<float>(windowHeight_ - viewport_.y - viewport_.w)) /
                      static_cast<float>(viewport_.w);
  const glm::vec2 ndc(vx * 2.0f - 1.0f, 1.0f - vyTop * 2.0f);
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // The ray starts on the near plane, not at the eye.
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  nearP /= nearP.w;
  farP /= farP.w;
  Ray r;
  r.origin = glm::vec3(nearP);
  r.direction = glm::normalize(glm::vec3(farP - nearP));
  return r;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // A point level with the eye has w = 0; the tiny value avoids dividing by it.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  // View space looks down -z, so the sign is flipped to make distances in front positive.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec2 Camera::ViewportToScreenPoint(const glm::vec2& v) const {
  const float x = static_cast<float>(viewport_.x) + v.x * static_cast<float>(viewport_.z);
  const float yFromBottom = static_cast<float>(viewport_.y) + v.y * static_cast<float>(viewport_.w);
  return {x, static_cast<float>(windowHeight_) - yFromBottom};
}

std::optional<glm::vec2> Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  if (v.z <= 0.0f) return std::nullopt;
  return ViewportToScreenPoint({v.x, v.y});
}

}  // namespace wh

// The camera's projections: a world point goes to the viewport and back along the ray through
// its screen point, also in a letterboxed viewport.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace wh;

TEST(Camera, WorldToViewportToRayRoundTrip) {
  World w;
  GameObject* o = w.CreateObject("Cam");
  auto* cam = o->AddComponent<Camera>();
  o->transform().SetRotation(QuatFromEuler({70.0f, 10.0f, 0.0f}));
  o->transform().SetPosition({0.5f, 12.0f, -11.0f});
  for (glm::ivec4 vp : {glm::ivec4(0, 0, 540, 960), glm::ivec4(100, 0, 540, 960)}) {
    cam->SetViewport(vp, 960);
    const glm::vec3 ahead = o->transform().position() + o->transform().forward() * 12.0f;
    for (glm::vec3 p : {ahead, ahead + glm::vec3(-2, 1, -1), ahead + glm::vec3(1.5f, 0.3f, 2)}) {
      const glm::vec3 v = cam->WorldToViewportPoint(p);
      ASSERT_GT(v.z, 0.0f);
      EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "in view";
      const auto screen = cam->WorldToScreenPoint(p);
      ASSERT_TRUE(screen.has_value());
      const Ray ray = cam->ScreenPointToRay(*screen);
      // The point lies on the ray: its distance from the ray's line is ~0.
      const glm::vec3 d = p - ray.origin;
      const glm::vec3 off = d - glm::dot(d, ray.direction) * ray.direction;
      EXPECT_LT(glm::length(off), 1e-3f) << "viewport x " << vp.x;
      EXPECT_GT(glm::dot(d, ray.direction), 0.0f);
    }
  }
  EXPECT_FALSE(cam->WorldToScreenPoint({0.5f, 20.0f, -20.0f}).has_value()) << "behind the camera";
  // Viewport (0.5, 0.5) is the centre of the letterboxed viewport.
  cam->SetViewport({100, 0, 540, 960}, 960);
  const glm::vec2 c = cam->ViewportToScreenPoint({0.5f, 0.5f});
  EXPECT_FLOAT_EQ(c.x, 370.0f);
  EXPECT_FLOAT_EQ(c.y, 480.0f);
}

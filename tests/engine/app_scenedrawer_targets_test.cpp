// A camera with a target size draws into a texture of its own before the main view: the texture
// has that size, shows what that camera sees (here its blue clear colour around a box), and the
// main view is drawn by the main camera as before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/SceneDrawer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render_gl_fixture.h"

namespace wh::test {

TEST_F(RenderGlTest, ACameraWithATargetSizeDrawsIntoItsOwnTextureAndTheMainViewIsUntouched) {
  World world;
  Camera* mainCam = world.CreateObject("Main Camera")->AddComponent<Camera>();
  mainCam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  mainCam->clearColour = {0.2f, 0.2f, 0.2f, 1.0f};
  mainCam->SetViewport(kFull, kHeight);
  GameObject* far = world.CreateObject("ParticlesCamera");
  far->transform().SetPosition({0.0f, 100.0f, -10.0f});
  Camera* target = far->AddComponent<Camera>();
  target->isMain = false;
  target->targetSize = {32, 16};
  target->clearColour = {0.0f, 0.0f, 1.0f, 1.0f};
  // A box only the target camera sees, far above the main view.
  GameObject* box = world.CreateObject("Box");
  box->transform().SetPosition({0.0f, 100.0f, 0.0f});
  auto* mr = box->AddComponent<MeshRenderer>();
  mr->mesh = std::make_shared<MeshData>(Box(glm::vec3(2.0f)));
  mr->colour = {1.0f, 1.0f, 1.0f, 1.0f};

  SceneDrawer drawer(renderer_);
  drawer.drawUi = [&](World&, Renderer& r) {
    if (!target->targetTexture) return;
    r.BeginUI(256.0f, 256.0f);
    r.DrawQuad({-128, -128, 64, 64}, TextureHandle{target->targetTexture}, kFullUv, glm::vec4(1.0f));
    r.EndUI();
  };
  drawer.DrawFrame(world, kFull);
  ASSERT_NE(target->targetTexture, 0u);
  EXPECT_EQ(renderer_.TextureSize(TextureHandle{target->targetTexture}), glm::ivec2(32, 16));
  EXPECT_EQ(Camera::main(), mainCam);
  EXPECT_TRUE(Near(Pixel(2, 2), 0, 0, 255, 3))
      << "the target's clear colour, shown by the UI: " << Pixel(2, 2);
  const Rgba centre = Pixel(32, 32);
  EXPECT_GT(Luma(centre), 60) << "the box in the target's middle: " << centre;
  EXPECT_TRUE(Near(Pixel(200, 200), 51, 51, 51, 2))
      << "the main view's own clear colour: " << Pixel(200, 200);
  // Drawn again at the same size, the target is kept.
  const std::uint32_t first = target->targetTexture;
  drawer.DrawFrame(world, kFull);
  EXPECT_EQ(target->targetTexture, first);
}

}  // namespace wh::test

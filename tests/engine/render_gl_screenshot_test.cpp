// Screenshots: the PNG written from the default framebuffer, and a toy scene in the game's look
// (rounded shapes on a tray, shadows, an outlined pick, a glow burst, a HUD strip) saved to the
// test artefacts folder for a person to look at.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION  // only this test decodes images
#include <stb_image.h>

#include "engine/render/MeshBuilder.h"
#include "tests/engine/render_gl_fixture.h"

namespace wh::test {
namespace {

// Draws two frames through the renderer and saves each as a PNG in the artefacts folder, which is
// created on demand. The first is a two-colour picture that is decoded again and compared at two
// exact pixels. The second is a full scene whose file is checked only for its size, while its
// colours are judged from pixels read back from the framebuffer. Both frames keep one order:
// BeginFrame, any 3D setup and drawing, the UI between BeginUI and EndUI, then EndFrame before the
// result is saved or read.
std::filesystem::path Artifact(const std::string& name) {
  std::filesystem::create_directories(WH_TEST_ARTIFACTS);
  return std::filesystem::path(WH_TEST_ARTIFACTS) / name;
}

TEST_F(RenderGlTest, SavePngWritesTheViewportUprightAndOpaque) {
  // The viewport starts away from the window corner, so the 200x100 size checked below also shows
  // that just the viewport is written, not the whole window.
  renderer_.BeginFrame({16, 32, 200, 100}, glm::vec4(0, 0, 1, 0));  // alpha 0 clear: the PNG is still opaque
  renderer_.BeginUI(200.0f, 100.0f);
  // Canvas (0, 0) is the centre and y points up, so y 0 to 50 of a canvas spanning -50 to 50 is
  // the upper half.
  renderer_.DrawQuad({-100, 0, 200, 50}, {}, kFullUv, glm::vec4(1, 0, 0, 1));  // top half red
  renderer_.EndUI();
  renderer_.EndFrame();
  const std::string path = Artifact("render_savepng.png").string();
  ASSERT_TRUE(renderer_.SavePng(path));
  int w = 0, h = 0, n = 0;
  // The last argument asks for RGBA whatever the file stores, which is why the offsets below step
  // by four bytes.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  // Decoded rows run from the top down. Rows 10 and 90 lie well clear of the colour border at row
  // 50; the first sample starts at byte (10 * 200 + 100) * 4 = 8400.
  const stbi_uc* top = data + (10 * w + 100) * 4;
  const stbi_uc* bottom = data + (90 * w + 100) * 4;
  EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<int>(bottom, bottom + 4), (std::vector<int>{0, 0, 255, 255}));
  stbi_image_free(data);

  EXPECT_FALSE(renderer_.SavePng("/nonexistent-folder/x.png"))
      << "an unwritable path is refused, not a crash";
}

class ToySceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 540;
  static constexpr int kH = 960;
  void SetUp() override {
    std::string error;
    context_ = GlTestContext::Create(kW, kH, &error, 4);
    if (!context_) GTEST_SKIP() << "no GL 3.3 window (" << error << "); run under Xvfb with DISPLAY set";
    ASSERT_TRUE(renderer_.Init()) << renderer_.LastError();
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped the test, and then there is no context to shut down
    // in.
    if (context_) renderer_.Shutdown();
  }
  // Declared before the renderer so that it is destroyed after it.
  std::unique_ptr<GlTestContext> context_;
  Renderer renderer_;
};

// A glyph-like mark for the letter blocks: a ring on a clear ground, margin kept clear so the
// block's sides show only its colour (see the RoundedBox UV layout).
std::vector<std::uint8_t> RingImage(int size) {
  std::vector<std::uint8_t> img(static_cast<std::size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Texel centres are mapped to -0.5 to 0.5, which keeps the ring centred at any size.
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float d = std::abs(std::sqrt(dx * dx + dy * dy) - 0.27f);
      // The ring lies within 0.08 of a circle of radius 0.27, so it spans 0.19 to 0.35 and leaves
      // a margin of 0.15. Alpha climbs from 0 to 1 over two texels at each rim, which softens the
      // edge.
      const float a = std::clamp((0.08f - d) * size * 0.5f, 0.0f, 1.0f);
      std::uint8_t* p = &img[static_cast<std::size_t>((y * size + x) * 4)];
      // White is written even where alpha is 0, so averaging neighbouring texels cannot darken the
      // rim.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(a * 255.0f);
    }
  return img;
}

TEST_F(ToySceneTest, ToySceneWithShadowsOutlineAndHudIsSaved) {
  MeshHandle block = renderer_.Upload(MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.18f, 4));
  MeshHandle ball = renderer_.Upload(MeshBuilder::Sphere(0.5f, 16, 32));
  MeshHandle can = renderer_.Upload(MeshBuilder::Cylinder(0.4f, 0.9f, 32, 0.08f));
  MeshHandle ring = renderer_.Upload(MeshBuilder::Torus(0.33f, 0.15f, 40, 20));
  MeshHandle star = renderer_.Upload(MeshBuilder::Extrude(MeshBuilder::Star(5, 0.22f, 0.5f), 0.3f, 0.06f, 3));
  MeshHandle tray = renderer_.Upload(MeshBuilder::RoundedBox(glm::vec3(7.0f, 0.4f, 9.0f), 0.2f, 3));
  const auto ringImage = RingImage(128);
  TextureHandle glyph = renderer_.CreateTexture(128, 128, ringImage.data(), TextureOptions{.mipmaps = true});
  ASSERT_TRUE(block && ball && can && ring && star && tray && glyph);

  const glm::vec3 eye(0.0f, 10.5f, 7.5f);
  const glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f, 0.0f, 0.6f), glm::vec3(0, 1, 0));
  // The cast keeps the aspect at 0.5625; dividing the two ints would give 0.
  const glm::mat4 proj = glm::perspective(glm::radians(45.0f), float(kW) / kH, 0.1f, 60.0f);
  renderer_.BeginFrame({0, 0, kW, kH}, glm::vec4(0.55f, 0.78f, 0.95f, 1.0f));
  renderer_.SetCamera(view, proj, eye);
  renderer_.SetLight(glm::vec3(-0.5f, -1.0f, -0.6f), glm::vec3(1.0f, 0.96f, 0.9f), 1.05f,
                     glm::vec3(0.6f, 0.66f, 0.78f));
  // Encloses the whole tray, which spans 3.5 either way in x, 4.5 in z and -0.4 to 0 in y, with
  // room above for the shapes.
  renderer_.SetShadowBox({-4.0f, -0.5f, -5.0f}, {4.0f, 2.5f, 5.0f});

  // Applied to a mesh, the steps run in reverse: scale, tilt, yaw, then move. The tilt's direction
  // is its axis and its length the angle in degrees; a zero tilt is skipped because it cannot be
  // normalised.
  auto place = [](glm::vec3 p, float yawDeg, float scale, glm::vec3 tilt = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    if (glm::length(tilt) > 0.0f) m = glm::rotate(m, glm::radians(glm::length(tilt)), glm::normalize(tilt));
    return glm::scale(m, glm::vec3(scale));
  };
  renderer_.DrawMesh(tray, glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.2f, 0)),
                     glm::vec4(0.96f, 0.9f, 0.8f, 1), Material{.roughness = 0.8f, .specular = 0.1f});
  const glm::vec4 colours[] = {{0.98f, 0.36f, 0.36f, 1},
                               {0.32f, 0.7f, 0.98f, 1},
                               {1.0f, 0.8f, 0.25f, 1},
                               {0.45f, 0.85f, 0.45f, 1},
                               {0.75f, 0.5f, 0.95f, 1}};
  Material letter;
  letter.albedo = glyph;
  for (int i = 0; i < 6; ++i) {
    // Three columns by two rows: i = 4 gives (-0.7, 0.3, -1.2). The height is half the scaled
    // block, so it rests on the tray's top at y = 0.
    const glm::vec3 p(-2.2f + (i % 3) * 1.5f, 0.5f * 0.6f, -2.6f + (i / 3) * 1.4f);
    renderer_.DrawMesh(block, place(p, 15.0f * i - 20.0f, 0.6f, glm::vec3(-90.0f, 0, 0)), colours[i % 5],
                       letter);
  }
  renderer_.DrawMesh(ball, place({1.9f, 0.35f, 0.4f}, 0, 0.7f), colours[0]);
  renderer_.DrawMesh(ball, place({-1.0f, 0.35f, 2.6f}, 0, 0.7f), colours[3]);
  renderer_.DrawMesh(can, place({-2.2f, 0.32f, 0.6f}, 0, 0.7f), colours[1], Material{.roughness = 0.3f});
  renderer_.DrawMesh(ring, place({0.3f, 0.45f, 1.2f}, 30, 0.9f, glm::vec3(60.0f, 0, 0)), colours[2],
                     Material{.roughness = 0.25f, .specular = 0.5f});
  const glm::vec4 white(1.0f);
  renderer_.DrawMesh(star, place({1.6f, 0.11f, 2.5f}, -15, 0.85f, glm::vec3(90.0f, 0, 0)), colours[4],
                     Material{}, OutlineStyle{true, white, 5.0f});
  std::vector<Particle> glow;
  // 24 steps of 15 degrees close a circle of radius 0.9 above the torus, its height rising and
  // dipping twice per turn.
  for (int i = 0; i < 24; ++i) {
    const float a = glm::radians(15.0f * i);
    glow.push_back(
        {glm::vec3(0.3f + std::cos(a) * 0.9f, 1.4f + std::sin(a * 2.0f) * 0.15f, 1.2f + std::sin(a) * 0.9f),
         0.22f, glm::vec4(1.0f, 0.8f, 0.3f, 0.9f), 0.0f});
  }
  renderer_.DrawParticles(glow, ParticleBlend::Additive);

  // Two canvas units make one pixel here, so the strip from y 760 to 960 covers the top 100 pixel
  // rows.
  renderer_.BeginUI(1080.0f, 1920.0f);
  renderer_.DrawQuad({-540, 760, 1080, 200}, {}, kFullUv, glm::vec4(0.18f, 0.24f, 0.45f, 0.92f));
  for (int i = 0; i < 7; ++i) {
    renderer_.DrawQuad({-490.0f + i * 140.0f, -930, 120, 120}, {}, kFullUv, glm::vec4(1, 1, 1, 0.55f));
  }
  // Each gauge is a dark quad with its fill drawn over it, so the order matters: the unfilled
  // share shows the backing. The bar's 0.7 fills 392 of 560 units.
  renderer_.DrawQuad({-500, 800, 120, 120}, {}, kFullUv, glm::vec4(0.1f, 0.12f, 0.25f, 1));
  renderer_.DrawRadialFill({-500, 800, 120, 120}, {}, kFullUv, glm::vec4(1.0f, 0.75f, 0.2f, 1), 0.62f);
  renderer_.DrawQuad({-340, 830, 560, 60}, {}, kFullUv, glm::vec4(0.1f, 0.12f, 0.25f, 1));
  renderer_.DrawHorizontalFill({-340, 830, 560, 60}, {}, kFullUv, glm::vec4(0.35f, 0.9f, 0.45f, 1), 0.7f);
  renderer_.EndUI();
  renderer_.EndFrame();

  const std::string path = Artifact("render_toy_scene.png").string();
  ASSERT_TRUE(renderer_.SavePng(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  // The outline's white ring is there, and the frame has a real range of light and shade.
  const std::vector<std::uint8_t> f = renderer_.ReadPixels(0, 0, kW, kH);
  int whitePixels = 0, darkest = 255, brightest = 0;
  for (std::size_t i = 0; i < f.size(); i += 4) {
    if (f[i] == 255 && f[i + 1] == 255 && f[i + 2] == 255) ++whitePixels;
    // The weights add up to 1000, so the result stays within 0 to 255; (140, 199, 242) gives 186.
    const int l = (f[i] * 299 + f[i + 1] * 587 + f[i + 2] * 114) / 1000;
    darkest = std::min(darkest, l);
    brightest = std::max(brightest, l);
  }
  EXPECT_GT(whitePixels, 300) << "outline pixels";
  EXPECT_LT(darkest, 90);
  EXPECT_GT(brightest, 230);
  const RenderStats& s = renderer_.Stats();
  EXPECT_LE(s.drawCalls, 40) << "6 blocks and 2 balls batch";
  std::printf("toy scene: %d draw calls, %lld instances, %lld triangles -> %s\n", s.drawCalls,
              static_cast<long long>(s.instances), static_cast<long long>(s.triangles), path.c_str());
}

}  // namespace
}  // namespace wh::test

// The 3D passes on a real GL context: colours, light, shadows, outlines, instancing, particles
// and render targets, checked through the pixels they leave.
#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/render_gl_fixture.h"

namespace wh::test {
namespace {

constexpr glm::vec4 kGrey{0.2f, 0.2f, 0.2f, 1.0f};  // clear colour, reads back as 51

Material Unlit() {
  Material m;
  m.emissive = 1.0f;
  return m;
}

// Diffuse only: the highlight depends on where the eye is, which these tests do not care about.
Material Matte() {
  Material m;
  m.specular = 0.0f;
  return m;
}

TEST_F(RenderGlTest, UnlitCubeShowsItsColourAtTheCentre) {
  MeshHandle cube = renderer_.Upload(Box());
  ASSERT_TRUE(cube);
  struct Case {
    glm::vec4 colour;
    int r, g, b;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 255, 0, 0}, {{0.2f, 0.6f, 1.0f, 1}, 51, 153, 255}, {{1, 1, 1, 1}, 255, 255, 255}};
  for (const Case& c : cases) {
    renderer_.BeginFrame(kFull, kGrey);
    LookFromFront();
    renderer_.DrawMesh(cube, glm::mat4(1.0f), c.colour, Unlit());
    renderer_.EndFrame();
    const Rgba centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, c.r, c.g, c.b, 2))
        << "colour " << c.r << "," << c.g << "," << c.b << " read " << centre;
    EXPECT_TRUE(Near(Pixel(3, 3), 51, 51, 51, 1)) << "background " << Pixel(3, 3);
  }
}

TEST_F(RenderGlTest, LitFaceIsBrighterTowardsTheLightAndKeepsItsHue) {
  MeshHandle cube = renderer_.Upload(Box());
  renderer_.SetShadowsEnabled(false);
  auto centreWithLight = [&](glm::vec3 direction) {
    renderer_.BeginFrame(kFull, kGrey);
    LookFromFront();
    renderer_.SetLight(direction, glm::vec3(1.0f), 1.0f, glm::vec3(0.3f));
    renderer_.DrawMesh(cube, glm::mat4(1.0f), glm::vec4(0.9f, 0.2f, 0.1f, 1.0f), Matte());
    renderer_.EndFrame();
    return Pixel(kWidth / 2, kHeight / 2);
  };
  const Rgba facing = centreWithLight({0.0f, 0.0f, -1.0f});  // travelling into the front face
  const Rgba behind = centreWithLight({0.0f, 0.0f, 1.0f});
  EXPECT_GT(Luma(facing), Luma(behind) + 40) << facing << " vs " << behind;
  EXPECT_GT(behind.r, 0) << "ambient light keeps the dark side visible";
  for (const Rgba& c : {facing, behind}) EXPECT_GT(c.r, std::max(c.g, c.b) + 30) << c;
}

TEST_F(RenderGlTest, CubeCastsASoftShadowOnTheFloorOnlyWhenShadowsAreOn) {
  MeshHandle cube = renderer_.Upload(Box());
  MeshHandle floor = renderer_.Upload(Plane(8.0f));
  const glm::vec3 eye(0.0f, 6.0f, 0.01f);  // straight down onto the floor
  auto render = [&](bool shadows) {
    renderer_.SetShadowsEnabled(shadows);
    renderer_.SetShadowBox({-4, -1, -4}, {4, 3, 4});
    renderer_.BeginFrame(kFull, kGrey);
    renderer_.SetCamera(glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 0, -1)),
                        glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f), eye);
    // Slanted light, so the shadow lands beside the cube where the camera sees the floor.
    renderer_.SetLight(glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f)), glm::vec3(1.0f), 1.0f, glm::vec3(0.35f));
    renderer_.DrawMesh(floor, glm::mat4(1.0f), glm::vec4(0.9f, 0.9f, 0.85f, 1.0f), Matte());
    renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f)),
                       glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    renderer_.EndFrame();
    return Frame();
  };
  // Project floor points to window pixels with the same camera.
  const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f) *
                       glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 0, -1));
  auto toPixel = [&](glm::vec3 p) {
    glm::vec4 c = vp * glm::vec4(p, 1.0f);
    return glm::ivec2((c.x / c.w * 0.5f + 0.5f) * kWidth, (c.y / c.w * 0.5f + 0.5f) * kHeight);
  };
  const glm::ivec2 inShadow = toPixel({1.2f, 0.0f, 0.0f});  // light comes from -x, shadow falls to +x
  const glm::ivec2 lit = toPixel({-1.6f, 0.0f, 0.0f});
  const std::vector<std::uint8_t> on = render(true);
  const std::vector<std::uint8_t> off = render(false);
  EXPECT_LT(Luma(At(on, inShadow.x, inShadow.y)) + 50, Luma(At(on, lit.x, lit.y)))
      << At(on, inShadow.x, inShadow.y) << " vs " << At(on, lit.x, lit.y);
  EXPECT_NEAR(Luma(At(off, inShadow.x, inShadow.y)), Luma(At(off, lit.x, lit.y)), 4);

  // Soft: crossing the shadow's edge along x passes through intermediate shades.
  std::vector<int> row;
  for (float x = 0.3f; x <= 2.2f; x += 0.02f) {
    const glm::ivec2 p = toPixel({x, 0.0f, 0.25f});
    row.push_back(Luma(At(on, p.x, p.y)));
  }
  const int dark = *std::min_element(row.begin(), row.end());
  const int bright = *std::max_element(row.begin(), row.end());
  const auto between = std::count_if(row.begin(), row.end(), [&](int l) {
    return l > dark + (bright - dark) / 5 && l < bright - (bright - dark) / 5;
  });
  EXPECT_GE(between, 2) << "a hard edge jumps from " << dark << " to " << bright;
}

// Width of the run of `colour` pixels going right from column x0 in row y.
int RunLength(const std::vector<std::uint8_t>& frame, int x0, int y, const Rgba& colour) {
  int n = 0;
  for (int x = x0;
       x < RenderGlTest::kWidth && Near(RenderGlTest::At(frame, x, y), colour.r, colour.g, colour.b, 8);
       ++x) {
    ++n;
  }
  return n;
}

TEST_F(RenderGlTest, OutlineSurroundsOnlyTheOutlinedMeshAtItsPixelWidth) {
  MeshHandle cube = renderer_.Upload(Box());
  const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  for (float width : {3.0f, 8.0f}) {
    for (float distance : {6.0f, 10.0f}) {
      renderer_.BeginFrame(kFull, kGrey);
      LookFromFront(distance);
      const glm::mat4 left = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
      const glm::mat4 right = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 0.0f, 0.0f));
      renderer_.DrawMesh(cube, left, glm::vec4(1, 0, 0, 1), Unlit(), OutlineStyle{true, green, width});
      renderer_.DrawMesh(cube, right, glm::vec4(0, 0, 1, 1), Unlit(), OutlineStyle{false, green, width});
      renderer_.EndFrame();
      const std::vector<std::uint8_t> f = Frame();
      const int y = kHeight / 2;
      // Walk from the left edge to the first non-background pixel: the outline, then the red cube.
      int x = 0;
      while (x < kWidth && Near(At(f, x, y), 51, 51, 51, 2)) ++x;
      const int outline = RunLength(f, x, y, {0, 255, 0, 255});
      EXPECT_NEAR(outline, width, 1.0) << "width " << width << " at distance " << distance;
      EXPECT_TRUE(Near(At(f, x + outline, y), 255, 0, 0, 2)) << "the red cube follows its outline";
      // The blue cube is met straight from the background: no green before it.
      int bx = kWidth - 1;
      while (bx > 0 && Near(At(f, bx, y), 51, 51, 51, 2)) --bx;
      EXPECT_TRUE(Near(At(f, bx, y), 0, 0, 255, 2)) << "no outline around the blue cube " << At(f, bx, y);
      // And the outline never paints over its own mesh.
      EXPECT_TRUE(Near(At(f, x + outline + 2, y), 255, 0, 0, 2));
    }
  }
}

TEST_F(RenderGlTest, CopiesOfOneMeshCostOneDrawCall) {
  MeshHandle cube = renderer_.Upload(Box(glm::vec3(0.1f)));
  MeshHandle floor = renderer_.Upload(Plane(1.0f));
  auto statsFor = [&](int copies, bool secondMesh) {
    renderer_.BeginFrame(kFull, kGrey);
    LookFromFront();
    for (int i = 0; i < copies; ++i) {
      const glm::vec3 p((i % 10) * 0.2f - 1.0f, (i / 10) * 0.2f - 1.0f, 0.0f);
      // Outlined too, so the outline passes are shown to batch as well.
      renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), p),
                         glm::vec4(0.1f * (i % 10), 0.5f, 0.5f, 1.0f), Material{},
                         OutlineStyle{true, glm::vec4(1.0f), 2.0f});
    }
    if (secondMesh) renderer_.DrawMesh(floor, glm::mat4(1.0f), glm::vec4(1.0f));
    renderer_.EndFrame();
    return renderer_.Stats();
  };
  const RenderStats one = statsFor(1, false);
  const RenderStats hundred = statsFor(100, false);
  const RenderStats withFloor = statsFor(100, true);
  EXPECT_EQ(one.drawCalls, hundred.drawCalls);
  EXPECT_EQ(hundred.instances, 100 * one.instances);
  EXPECT_EQ(hundred.triangles, 100 * one.triangles);
  EXPECT_GT(withFloor.drawCalls, hundred.drawCalls) << "a second mesh is a second batch";
  EXPECT_GT(one.drawCalls, 0);
}

// A software rasteriser gets the view's copies in two halves; the picture and the figures must
// be the ones a single hand-over gives, whatever lies in front of what across the halves.
TEST_F(RenderGlTest, AViewHandedOverInTwoHalvesDrawsTheSamePicture) {
  auto frameWith = [this](bool split, RenderStats& stats) {
    renderer_.Shutdown();
    RendererSettings settings;
    settings.shadowMapSize = 1024;
    settings.splitScenePass = split;
    EXPECT_TRUE(renderer_.Init(settings)) << renderer_.LastError();
    std::vector<MeshHandle> meshes;
    for (int i = 0; i < 6; ++i) meshes.push_back(renderer_.Upload(Box(glm::vec3(0.3f + 0.05f * i))));
    const MeshHandle floor = renderer_.Upload(Plane(4.0f));
    const glm::vec3 eye(0.0f, 3.0f, 3.0f);
    renderer_.BeginFrame(kFull, kGrey);
    renderer_.SetCamera(glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0)),
                        glm::perspective(glm::radians(50.0f), 1.0f, 0.1f, 50.0f), eye);
    renderer_.SetLight(glm::normalize(glm::vec3(0.5f, -1.0f, -0.3f)), glm::vec3(1.0f), 1.0f, glm::vec3(0.3f));
    renderer_.DrawMesh(floor, glm::mat4(1.0f), glm::vec4(0.8f, 0.8f, 0.75f, 1.0f));
    // Overlapping copies of several meshes, so batches of both halves cover one another.
    for (int i = 0; i < 30; ++i) {
      const glm::vec3 p((i % 6) * 0.3f - 0.75f, 0.15f + 0.1f * (i % 4), (i / 6) * 0.3f - 0.6f);
      renderer_.DrawMesh(meshes[static_cast<std::size_t>(i) % meshes.size()],
                         glm::rotate(glm::translate(glm::mat4(1.0f), p), 0.3f * i, glm::vec3(0, 1, 0)),
                         glm::vec4(0.1f + 0.03f * i, 0.4f, 0.9f - 0.02f * i, 1.0f));
    }
    renderer_.EndFrame();
    stats = renderer_.Stats();
    return Frame();
  };
  RenderStats once, halves;
  const std::vector<std::uint8_t> whole = frameWith(false, once);
  const std::vector<std::uint8_t> split = frameWith(true, halves);
  EXPECT_TRUE(whole == split) << "the two hand-overs drew different pictures";
  EXPECT_EQ(halves.drawCalls, once.drawCalls);
  EXPECT_EQ(halves.triangles, once.triangles);
  EXPECT_GT(Luma(At(whole, kWidth / 2, kHeight / 2)), Luma(At(whole, 2, kHeight - 3)) / 2) << "copies were drawn";
}

// A template's caster comes already welded; the shadow pass must draw it (a single triangle
// here) in place of the mesh, and a mesh without one casts its own shape.
TEST_F(RenderGlTest, TheShadowPassDrawsTheCasterAMeshBringsElseItsOwnShape) {
  MeshData own = Box();
  MeshData withCaster = Box();
  withCaster.caster = std::make_shared<const DepthMesh>(
      DepthMesh{{{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}}, {0, 1, 2}});
  struct Case {
    const MeshData* mesh;
    std::int64_t shadowTriangles;
  };
  // The box's 24 corners weld into 8, still 12 triangles.
  for (const Case& c : {Case{&own, 12}, Case{&withCaster, 1}}) {
    MeshHandle h = renderer_.Upload(*c.mesh);
    ASSERT_TRUE(h);
    renderer_.BeginFrame(kFull, kGrey);
    LookFromFront();
    renderer_.SetLight(glm::normalize(glm::vec3(0.3f, -1.0f, -0.2f)), glm::vec3(1.0f), 1.0f, glm::vec3(0.3f));
    renderer_.DrawMesh(h, glm::mat4(1.0f), glm::vec4(1.0f), Matte());
    renderer_.EndFrame();
    ASSERT_EQ(renderer_.Stats().shadowPasses, 1);
    EXPECT_EQ(renderer_.Stats().triangles, 12 + c.shadowTriangles)
        << "the view draws the box, the shadow its caster";
    renderer_.Destroy(h);
  }
}

TEST_F(RenderGlTest, ParticlesAreSoftCameraFacingQuadsThatBlendAsAsked) {
  Particle p;
  p.position = glm::vec3(0.0f);
  p.size = 2.0f;
  p.colour = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
  const glm::vec4 dark{0.1f, 0.1f, 0.1f, 1.0f};
  auto render = [&](ParticleBlend blend, glm::mat4 view) {
    renderer_.BeginFrame(kFull, dark);
    renderer_.SetCamera(view, glm::perspective(glm::radians(40.0f), 1.0f, 0.1f, 100.0f),
                        glm::vec3(glm::inverse(view)[3]));
    renderer_.DrawParticles(std::span<const Particle>(&p, 1), blend);
    renderer_.EndFrame();
    return Frame();
  };
  const glm::mat4 front = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0.0f), glm::vec3(0, 1, 0));
  const glm::mat4 side = glm::lookAt(glm::vec3(5, 0, 0), glm::vec3(0.0f), glm::vec3(0, 1, 0));
  const std::vector<std::uint8_t> alpha = render(ParticleBlend::Alpha, front);
  const std::vector<std::uint8_t> additive = render(ParticleBlend::Additive, front);
  const std::vector<std::uint8_t> fromSide = render(ParticleBlend::Alpha, side);
  const int c = kWidth / 2;
  EXPECT_TRUE(Near(At(alpha, c, c), 255, 128, 0, 3)) << "opaque centre " << At(alpha, c, c);
  // Additive adds onto the background instead of covering it.
  EXPECT_TRUE(Near(At(additive, c, c), 255, 153, 26, 3)) << At(additive, c, c);
  // Soft: halfway out the colour is partly the background, at the rim it is all background.
  const int half = static_cast<int>(kWidth * 0.5f * (1.0f / (5.0f * std::tan(glm::radians(20.0f)))) * 0.5f);
  const Rgba mid = At(alpha, c + half, c);
  EXPECT_GT(mid.r, 40);
  EXPECT_LT(mid.r, 240) << mid;
  EXPECT_TRUE(Near(At(alpha, c + 2 * half + 3, c), 26, 26, 26, 2));
  // Seen from the side the quad still faces the camera.
  EXPECT_TRUE(Near(At(fromSide, c, c), 255, 128, 0, 3)) << At(fromSide, c, c);
}

TEST_F(RenderGlTest, TargetKeepsItsOwnCameraAndDepthAndLeavesTheMainViewAlone) {
  MeshHandle cube = renderer_.Upload(Box());
  RenderTargetHandle rt = renderer_.CreateRenderTarget(64, 64);
  ASSERT_TRUE(rt);
  ASSERT_TRUE(renderer_.TargetTexture(rt));
  EXPECT_EQ(renderer_.TextureSize(renderer_.TargetTexture(rt)), glm::ivec2(64, 64));
  renderer_.BeginFrame(kFull, kGrey);
  LookFromFront();
  renderer_.DrawMesh(cube, glm::mat4(1.0f), glm::vec4(1, 0, 0, 1), Unlit());
  renderer_.BeginTarget(rt, glm::vec4(0, 0, 0, 0));
  // A far blue cube behind a near yellow one: depth must keep the yellow one in front.
  LookFromFront(3.0f);
  renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1.0f)), glm::vec4(1, 1, 0, 1),
                     Unlit());
  renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1.0f)), glm::vec4(0, 0, 1, 1),
                     Unlit());
  renderer_.EndTarget();
  renderer_.BeginUI(256.0f, 256.0f);
  renderer_.DrawQuad({-128, -128, 64, 64}, renderer_.TargetTexture(rt), kFullUv, glm::vec4(1.0f));
  renderer_.EndUI();
  renderer_.EndFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), 255, 0, 0, 2)) << "main view kept its camera and cube";
  EXPECT_TRUE(Near(Pixel(32, 32), 255, 255, 0, 2)) << "near cube in front: " << Pixel(32, 32);
  EXPECT_TRUE(Near(Pixel(1, 1), 51, 51, 51, 2)) << "transparent target clear lets the view through";
}

TEST_F(RenderGlTest, AlbedoImageLiesUprightOverTheInstanceColour) {
  // A square facing the camera, UVs as the mesh builders lay them: v = 0 on the top edge.
  MeshData quad;
  quad.vertices = {{{-1, -1, 0}, {0, 0, 1}, {0, 1}},
                   {{1, -1, 0}, {0, 0, 1}, {1, 1}},
                   {{1, 1, 0}, {0, 0, 1}, {1, 0}},
                   {{-1, 1, 0}, {0, 0, 1}, {0, 0}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  MeshHandle mesh = renderer_.Upload(quad);
  // Rows top to bottom: opaque red over a fully clear row.
  const std::uint8_t image[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  Material m = Unlit();
  m.albedo = renderer_.CreateTexture(2, 2, image, TextureOptions{.linear = false});
  renderer_.BeginFrame(kFull, kGrey);
  LookFromFront(3.0f);
  renderer_.DrawMesh(mesh, glm::mat4(1.0f), glm::vec4(0, 0, 1, 1), m);
  renderer_.EndFrame();
  EXPECT_TRUE(Near(Pixel(128, 128 + 40), 255, 0, 0, 2)) << "the image's top row on top " << Pixel(128, 168);
  EXPECT_TRUE(Near(Pixel(128, 128 - 40), 0, 0, 255, 2)) << "block colour where the image is clear";
}

TEST_F(RenderGlTest, MisuseIsLoggedOnceAndIgnored) {
  MeshHandle cube = renderer_.Upload(Box());
  const std::size_t before = LogLineCount();
  for (int i = 0; i < 5; ++i) renderer_.DrawMesh(cube, glm::mat4(1.0f), glm::vec4(1.0f));  // no frame open
  EXPECT_EQ(LogLineCount(), before + 1);
  EXPECT_NE(LogLines(before)[0].find("BeginFrame"), std::string::npos) << LogLines(before)[0];

  // A destroyed mesh is skipped; the frame still draws the rest.
  MeshHandle gone = renderer_.Upload(Box());
  renderer_.Destroy(gone);
  renderer_.BeginFrame(kFull, kGrey);
  LookFromFront();
  renderer_.DrawMesh(gone, glm::mat4(1.0f), glm::vec4(0, 1, 0, 1), Unlit());
  renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -2)), glm::vec4(1, 0, 0, 1),
                     Unlit());
  renderer_.EndFrame();
  EXPECT_TRUE(Near(Pixel(128, 128), 255, 0, 0, 2)) << Pixel(128, 128);

  MeshData broken = Box();
  broken.indices.push_back(999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  EXPECT_FALSE(renderer_.Upload(broken)) << "an index past the vertices is refused";
}

}  // namespace
}  // namespace wh::test

// The shadow map is the dearest pass on a software rasteriser, so it is kept from frame to frame
// while nothing that casts a shadow has moved, and drawn again as soon as anything it depends on
// changes. And the edge smoothing pass: slanted 3D edges get in-between shades, the UI does not.
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "tests/engine/render_gl_fixture.h"

namespace wh::test {
namespace {

constexpr glm::vec4 kGrey{0.2f, 0.2f, 0.2f, 1.0f};

// What one frame of the little scene is made of; each case changes one thing.
struct Scene {
  glm::vec3 cubeAt{0.0f, 0.5f, 0.0f};
  float cubeAlpha = 1.0f;
  glm::vec3 cubeColour{0.2f, 0.5f, 0.9f};
  glm::vec3 lightDir = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
  glm::vec3 boxMax{4.0f, 3.0f, 4.0f};
  bool secondCube = false;
};

class ShadowCache : public RenderGlTest {
 protected:
  std::vector<std::uint8_t> Draw(const Scene& s) {
    if (!cube_) {
      cube_ = renderer_.Upload(Box());
      floor_ = renderer_.Upload(Plane(8.0f));
    }
    const glm::vec3 eye(0.0f, 6.0f, 0.01f);
    renderer_.SetShadowBox({-4, -1, -4}, s.boxMax);
    renderer_.BeginFrame(kFull, kGrey);
    renderer_.SetCamera(glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 0, -1)),
                        glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f), eye);
    renderer_.SetLight(s.lightDir, glm::vec3(1.0f), 1.0f, glm::vec3(0.35f));
    renderer_.DrawMesh(floor_, glm::mat4(1.0f), glm::vec4(0.9f, 0.9f, 0.85f, 1.0f));
    renderer_.DrawMesh(cube_, glm::translate(glm::mat4(1.0f), s.cubeAt),
                       glm::vec4(s.cubeColour, s.cubeAlpha));
    if (s.secondCube)
      renderer_.DrawMesh(cube_, glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f, 0.5f, 1.0f)),
                         glm::vec4(0.9f, 0.3f, 0.2f, 1.0f));
    renderer_.EndFrame();
    return Frame();
  }
  MeshHandle cube_{}, floor_{};
};

TEST_F(ShadowCache, AFrameLikeTheLastKeepsTheMapAndStillShowsTheShadow) {
  const std::vector<std::uint8_t> first = Draw({});
  const std::int64_t drawn = renderer_.ShadowRedraws();
  EXPECT_EQ(renderer_.Stats().shadowPasses, 1);
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::uint8_t> again = Draw({});
    EXPECT_EQ(renderer_.Stats().shadowPasses, 0) << "frame " << i;
    EXPECT_EQ(again, first) << "the kept map must shade exactly as the fresh one did (frame " << i << ")";
  }
  EXPECT_EQ(renderer_.ShadowRedraws(), drawn);

  // Without shadows for a frame and back: the map was not touched in between.
  renderer_.SetShadowsEnabled(false);
  Draw({});
  renderer_.SetShadowsEnabled(true);
  EXPECT_EQ(Draw({}), first);
  EXPECT_EQ(renderer_.ShadowRedraws(), drawn);
}

TEST_F(ShadowCache, AnythingTheMapDependsOnDrawsItAgain) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool redraws;
    float startAlpha = 1.0f;
  };
  const Case cases[] = {
      {"a caster moves", [](Scene& s) { s.cubeAt.x += 0.25f; }, true},
      {"a caster moves by a hair", [](Scene& s) { s.cubeAt.y += 1e-4f; }, true},
      {"a caster fades past half", [](Scene& s) { s.cubeAlpha = 0.4f; }, true},
      {"a caster comes in", [](Scene& s) { s.secondCube = true; }, true},
      {"the light turns", [](Scene& s) { s.lightDir = glm::normalize(glm::vec3(1.0f, -1.2f, 0.1f)); }, true},
      {"the shadow box grows", [](Scene& s) { s.boxMax.y = 4.0f; }, true},
      {"a caster changes colour only",
       [](Scene& s) {
         s.cubeColour = {0.9f, 0.8f, 0.1f};
       },
       false},
      {"a see-through caster fades a little more", [](Scene& s) { s.cubeAlpha = 0.7f; }, false, 0.8f},
  };
  for (const Case& c : cases) {
    Scene start;
    start.cubeAlpha = c.startAlpha;
    Draw(start);
    Draw(start);  // the map now matches the starting scene
    const std::int64_t before = renderer_.ShadowRedraws();
    Scene changed = start;
    c.change(changed);
    Draw(changed);
    EXPECT_EQ(renderer_.ShadowRedraws() - before, c.redraws ? 1 : 0) << c.what;
    Draw(changed);
    EXPECT_EQ(renderer_.ShadowRedraws() - before, c.redraws ? 1 : 0) << c.what << ", then held still";
  }
}

TEST_F(ShadowCache, TheMovedCastersShadowMovesWithIt) {
  const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f) *
                       glm::lookAt(glm::vec3(0.0f, 6.0f, 0.01f), glm::vec3(0.0f), glm::vec3(0, 0, -1));
  auto luma = [&](const std::vector<std::uint8_t>& frame, glm::vec3 p) {
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    return Luma(At(frame, static_cast<int>((c.x / c.w * 0.5f + 0.5f) * kWidth),
                   static_cast<int>((c.y / c.w * 0.5f + 0.5f) * kHeight)));
  };
  // The light comes from -x, so the shadow falls on the +x side of the cube.
  const glm::vec3 besideHome(1.2f, 0.0f, 0.0f), besideMoved(1.2f, 0.0f, -2.0f);
  Draw({});
  const std::vector<std::uint8_t> home = Draw({});
  Scene moved;
  moved.cubeAt.z = -2.0f;
  const std::vector<std::uint8_t> away = Draw(moved);
  EXPECT_LT(luma(home, besideHome) + 40, luma(away, besideHome)) << "the old shadow stayed behind";
  EXPECT_LT(luma(away, besideMoved) + 40, luma(home, besideMoved)) << "the new place got no shadow";
}

class EdgeSmoothing : public RenderGlTest {
 protected:
  // A square turned 20 degrees, unlit white on black, and below it a UI bar of one colour, turned
  // as well so that its edges are slanted too.
  std::vector<std::uint8_t> Draw(bool smooth) {
    renderer_.Shutdown();
    RendererSettings settings;
    settings.shadowMapSize = 0;
    settings.smoothEdges = smooth;
    EXPECT_TRUE(renderer_.Init(settings)) << renderer_.LastError();
    EXPECT_EQ(renderer_.SmoothingEdges(), smooth);
    const MeshHandle cube = renderer_.Upload(Box(glm::vec3(1.6f, 1.6f, 0.2f)));
    Material unlit;
    unlit.emissive = 1.0f;
    renderer_.BeginFrame(kFull, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    LookFromFront();
    renderer_.DrawMesh(cube, glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(0, 0, 1)),
                       glm::vec4(1.0f), unlit);
    renderer_.BeginUI(kWidth, kHeight);
    renderer_.SetUiTurn({0.0f, -100.0f}, 15.0f);
    renderer_.DrawQuad({-80.0f, -106.0f, 160.0f, 12.0f}, {}, kFullUv, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    renderer_.EndUI();
    renderer_.EndFrame();
    return Frame();
  }
  // Distinct grey levels along the rows that cross the square's slanted edges.
  static std::set<int> Shades(const std::vector<std::uint8_t>& frame) {
    std::set<int> shades;
    for (int y = 96; y < 160; ++y)
      for (int x = 0; x < kWidth; ++x) shades.insert(At(frame, x, y).r);
    return shades;
  }
};

// The screen is not cleared when the smoothed view fills it, so the pass must write every pixel
// of it; a view that leaves bars still gets them cleared.
TEST_F(RenderGlTest, ASmoothedViewClearsTheScreenOnlyWhereItLeavesBars) {
  RendererSettings settings;
  settings.shadowMapSize = 0;
  settings.smoothEdges = true;
  settings.barColour = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(renderer_.Init(settings)) << renderer_.LastError();
  renderer_.SetScreenSize({kWidth, kHeight});
  auto frame = [this](const glm::ivec4& viewport) {
    renderer_.BeginFrame(viewport, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    renderer_.EndFrame();
    return Frame();
  };
  const std::vector<std::uint8_t> barred = frame({32, 0, kWidth - 64, kHeight});
  EXPECT_TRUE(Near(At(barred, 8, kHeight / 2), 255, 0, 0, 0)) << At(barred, 8, kHeight / 2);
  EXPECT_TRUE(Near(At(barred, kWidth / 2, kHeight / 2), 0, 0, 255, 0)) << At(barred, kWidth / 2, kHeight / 2);
  // The bars of the last frame may still be in the buffer: the full view must cover them all.
  for (int i = 0; i < 2; ++i) {
    const std::vector<std::uint8_t> full = frame(kFull);
    int notView = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) notView += Near(At(full, x, y), 0, 0, 255, 0) ? 0 : 1;
    EXPECT_EQ(notView, 0) << "pixels the smoothed view left as they were";
  }
}

TEST_F(EdgeSmoothing, SlantedEdgesGetInBetweenShadesAndTheUiStaysCrisp) {
  const std::vector<std::uint8_t> hard = Draw(false);
  const std::vector<std::uint8_t> smooth = Draw(true);
  EXPECT_LE(Shades(hard).size(), 2u) << "without smoothing (and without multisampling) edges are hard";
  EXPECT_GE(Shades(smooth).size(), 6u) << "the smoothing pass blends across the edges";
  // Inside the square and outside it nothing changes.
  EXPECT_EQ(At(smooth, kWidth / 2, kHeight / 2).r, 255);
  EXPECT_EQ(At(smooth, 4, 4).r, 0);
  // The UI bar is drawn after the pass: its edges stay exact.
  int inBetween = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 20; x < kWidth - 20; ++x) {
      const Rgba c = At(smooth, x, y);
      if (c.g > 0 && c.g < 255 && c.r == 0) ++inBetween;
    }
  EXPECT_EQ(inBetween, 0) << "UI pixels were blended by the 3D smoothing pass";
  EXPECT_TRUE(Near(At(smooth, kWidth / 2, kHeight / 2 - 100), 0, 255, 0, 0))
      << At(smooth, kWidth / 2, kHeight / 2 - 100);
}

}  // namespace
}  // namespace wh::test

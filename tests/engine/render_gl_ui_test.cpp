// The UI layer on a real GL context: canvas placement, fills, clipping, alpha and textures,
// checked through the pixels. The canvas here is 256x256 units on a 256x256 window, so one
// canvas unit is one pixel and canvas (0, 0) is window pixel (128, 128).
#include <string>
#include <vector>

#include "tests/engine/render_gl_fixture.h"

namespace wh::test {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

class RenderGlUiTest : public RenderGlTest {
 protected:
  template <typename Draw>
  std::vector<std::uint8_t> DrawUi(Draw draw, glm::vec4 clear = kBlack) {
    renderer_.BeginFrame(kFull, clear);
    renderer_.BeginUI(256.0f, 256.0f);
    draw();
    renderer_.EndUI();
    renderer_.EndFrame();
    return Frame();
  }
  // White pixels inside the window rectangle [x0, x1) x [y0, y1) (bottom-left origin).
  static int CountWhite(const std::vector<std::uint8_t>& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(f, x, y).r > 127 ? 1 : 0;
    return n;
  }
};

TEST_F(RenderGlUiTest, RadialFillCoversItsShareOfTheRectangleOnTheRightSide) {
  // A 128x128 square centred on the canvas: window pixels 64..191 both ways.
  const Rect square{-64, -64, 128, 128};
  struct Case {
    float fill;
    FillOrigin origin;
    bool clockwise;
    // Expected share of white in each quadrant: bottom-left, bottom-right, top-left, top-right.
    float bl, br, tl, tr;
  };
  const Case cases[] = {
      {0.5f, FillOrigin::Top, true, 0, 1, 0, 1},          // clockwise from 12 o'clock: the right half
      {0.5f, FillOrigin::Top, false, 1, 0, 1, 0},         // counter-clockwise: the left half
      {0.25f, FillOrigin::Top, true, 0, 0, 0, 1},         // a quarter: top-right
      {0.5f, FillOrigin::Bottom, true, 1, 0, 1, 0},       // from 6 o'clock clockwise: the left half
      {0.75f, FillOrigin::Left, true, 0, 1, 1, 1},        // from 9 o'clock: all but the bottom-left
      {0.125f, FillOrigin::Right, false, 0, 0, 0, 0.5f},  // an eighth from 3 o'clock upwards
  };
  for (const Case& c : cases) {
    const auto f =
        DrawUi([&] { renderer_.DrawRadialFill(square, {}, kFullUv, kWhite, c.fill, c.origin, c.clockwise); });
    const float q = 64.0f * 64.0f;
    const float got[4] = {CountWhite(f, 64, 64, 128, 128) / q, CountWhite(f, 128, 64, 192, 128) / q,
                          CountWhite(f, 64, 128, 128, 192) / q, CountWhite(f, 128, 128, 192, 192) / q};
    const float want[4] = {c.bl, c.br, c.tl, c.tr};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i], want[i], 0.02f) << "fill " << c.fill << " origin " << static_cast<int>(c.origin)
                                          << (c.clockwise ? " cw" : " ccw") << " quadrant " << i;
    }
    const int total = CountWhite(f, 0, 0, kWidth, kHeight);
    EXPECT_NEAR(total, c.fill * 128 * 128, 0.01 * 128 * 128) << "nothing outside the square";
  }
}

TEST_F(RenderGlUiTest, AMipmappedPictureDrawnSmallShowsItsAverageOnEverySize) {
  // A black-and-white checkerboard of single texels, drawn at an eighth of its size and smaller:
  // only complete, averaged mip levels give an even grey; a missing level samples black and
  // the full picture alone would alias into black and white.
  for (const int side : {64, 60, 45}) {
    std::vector<std::uint8_t> board;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        for (int c = 0; c < 4; ++c) board.push_back(c == 3 || (x + y) % 2 == 0 ? 255 : 0);
    TextureHandle tex = renderer_.CreateTexture(side, side, board.data(), TextureOptions{.mipmaps = true});
    ASSERT_TRUE(tex);
    for (const float size : {8.0f, 3.0f}) {
      const auto f = DrawUi([&] { renderer_.DrawQuad({-size / 2, -size / 2, size, size}, tex, kFullUv, kWhite); });
      // An odd side has one more texel of one colour: its average is off the middle by 1/side².
      EXPECT_TRUE(Near(At(f, 128, 128), 128, 128, 128, 12)) << side << " drawn at " << size << ": " << At(f, 128, 128);
    }
    renderer_.Destroy(tex);
  }
}

TEST_F(RenderGlUiTest, HorizontalAndVerticalFillsCutTheImageNotSquashIt) {
  // A 4x1 texture: red, green, blue, white columns (nearest filtering keeps them crisp).
  const std::uint8_t stripes[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  TextureHandle tex = renderer_.CreateTexture(4, 1, stripes, TextureOptions{.linear = false});
  ASSERT_TRUE(tex);
  const Rect bar{-128, -16, 256, 32};  // window x 0..255, y 112..143
  auto f = DrawUi([&] { renderer_.DrawHorizontalFill(bar, tex, kFullUv, kWhite, 0.5f); });
  EXPECT_TRUE(Near(At(f, 20, 128), 255, 0, 0, 1)) << At(f, 20, 128);
  EXPECT_TRUE(Near(At(f, 100, 128), 0, 255, 0, 1)) << At(f, 100, 128);
  EXPECT_TRUE(Near(At(f, 140, 128), 0, 0, 0, 1)) << "right half unfilled " << At(f, 140, 128);
  f = DrawUi([&] { renderer_.DrawHorizontalFill(bar, tex, kFullUv, kWhite, 0.25f, /*fromRight=*/true); });
  EXPECT_TRUE(Near(At(f, 250, 128), 255, 255, 255, 1)) << At(f, 250, 128);
  EXPECT_TRUE(Near(At(f, 180, 128), 0, 0, 0, 1)) << At(f, 180, 128);
  // Vertical: the bottom 30% of a 100-unit column.
  f = DrawUi([&] { renderer_.DrawVerticalFill({-10, -50, 20, 100}, {}, kFullUv, kWhite, 0.3f); });
  EXPECT_EQ(CountWhite(f, 118, 0, 138, 256), 20 * 30);
  EXPECT_GT(At(f, 128, 80).r, 127);
  EXPECT_LT(At(f, 128, 120).r, 128);
}

TEST_F(RenderGlUiTest, ClipRectKeepsOnlyTheOverlap) {
  const auto f = DrawUi([&] {
    renderer_.DrawQuad({-100, -100, 200, 200}, {}, kFullUv, kWhite, Rect{0, 0, 50, 30});
    renderer_.DrawQuad({-100, -100, 20, 20}, {}, kFullUv, kWhite, Rect{50, 50, 10, 10});  // no overlap at all
  });
  EXPECT_EQ(CountWhite(f, 0, 0, kWidth, kHeight), 50 * 30);
  EXPECT_GT(At(f, 130, 130).r, 127);
  EXPECT_LT(At(f, 180, 130).r, 128);
  EXPECT_LT(At(f, 130, 160).r, 128);
}

TEST_F(RenderGlUiTest, ATurnedQuadTurnsAboutItsPivotUntilTheTurnIsTakenOff) {
  // A bar 160 wide and 20 high centred at (-60, 0), turned a quarter about its own centre: it
  // stands 20 wide and 160 high there. The next quad, drawn upright, is where it says.
  const auto f = DrawUi([&] {
    renderer_.SetUiTurn({-60, 0}, 90.0f);
    renderer_.DrawQuad({-140, -10, 160, 20}, {}, kFullUv, kWhite);
    renderer_.SetUiTurn({0, 0}, 0.0f);
    renderer_.DrawQuad({60, -10, 40, 20}, {}, kFullUv, kWhite);
  });
  EXPECT_NEAR(CountWhite(f, 0, 0, 128, kHeight), 20 * 160, 40);
  EXPECT_NEAR(CountWhite(f, 128 - 60 - 10, 128 - 80, 128 - 60 + 10, 128 + 80), 20 * 160, 40);
  EXPECT_LT(At(f, 128 - 120, 128).r, 128) << "where the upright bar would have reached";
  EXPECT_GT(At(f, 128 - 60, 128 + 70).r, 127);
  EXPECT_EQ(CountWhite(f, 128, 0, kWidth, kHeight), 40 * 20);
  EXPECT_GT(At(f, 128 + 80, 128).r, 127);
}

TEST_F(RenderGlUiTest, StraightAlphaImagesAndTintsCompositeCorrectly) {
  // Half-transparent red pixel, straight alpha, over a blue clear colour.
  const std::uint8_t halfRed[4] = {255, 0, 0, 128};
  TextureHandle tex = renderer_.CreateTexture(1, 1, halfRed);
  const glm::vec4 blue{0, 0, 1, 1};
  auto f = DrawUi([&] { renderer_.DrawQuad({-20, -20, 40, 40}, tex, kFullUv, kWhite); }, blue);
  EXPECT_TRUE(Near(At(f, 128, 128), 128, 0, 127, 2)) << At(f, 128, 128);
  // A tint multiplies colour and alpha: half-transparent green over the same blue.
  f = DrawUi([&] { renderer_.DrawQuad({-20, -20, 40, 40}, {}, kFullUv, glm::vec4(0, 1, 0, 0.5f)); }, blue);
  EXPECT_TRUE(Near(At(f, 128, 128), 0, 128, 127, 2)) << At(f, 128, 128);
}

TEST_F(RenderGlUiTest, ImagesShowUprightAndShapesKeepTheirOrder) {
  // 2x2 image, rows top to bottom: top row red, bottom row blue.
  const std::uint8_t img[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  TextureHandle tex = renderer_.CreateTexture(2, 2, img, TextureOptions{.linear = false});
  const auto f = DrawUi([&] {
    renderer_.DrawQuad({-64, -64, 128, 128}, tex, kFullUv, kWhite);
    renderer_.DrawQuad({-8, -8, 16, 16}, {}, kFullUv, kWhite);           // untextured, drawn after: on top
    renderer_.DrawQuad({40, 40, 16, 16}, tex, {0, 0, 1, 0.5f}, kWhite);  // bottom half of the image only
  });
  EXPECT_TRUE(Near(At(f, 128, 180), 255, 0, 0, 1)) << "top of the quad shows the image's top row";
  EXPECT_TRUE(Near(At(f, 128, 80), 0, 0, 255, 1));
  EXPECT_TRUE(Near(At(f, 128, 128), 255, 255, 255, 1)) << "later shape on top";
  EXPECT_TRUE(Near(At(f, 128 + 48, 128 + 48), 0, 0, 255, 1)) << "uv rect picks the bottom row";
}

// Eight slots is what a GPU gets; a software rasteriser gets one (each slot costs it a lookup at
// every pixel), and three shows a draw boundary that is no power of two.
TEST_F(RenderGlUiTest, ManyTexturesShareDrawsYetEachQuadShowsItsOwnImage) {
  for (const std::uint32_t slots : {8u, 3u, 1u}) {
    SCOPED_TRACE(std::to_string(slots) + " slots per draw");
    RendererSettings settings;
    settings.uiTextureSlots = slots;
    ASSERT_TRUE(renderer_.Init(settings)) << renderer_.LastError();
    // Twelve 1x1 images of distinct colours: more than one draw's texture slots.
    std::vector<TextureHandle> textures;
    std::vector<Rgba> colours;
    for (int i = 0; i < 12; ++i) {
      const std::uint8_t px[4] = {static_cast<std::uint8_t>(20 * i), static_cast<std::uint8_t>(255 - 20 * i),
                                  static_cast<std::uint8_t>(i % 2 ? 200 : 40), 255};
      textures.push_back(renderer_.CreateTexture(1, 1, px));
      colours.push_back({px[0], px[1], px[2], 255});
    }
    const auto f = DrawUi([&] {
      for (int i = 0; i < 12; ++i) {
        renderer_.DrawQuad({-120.0f + 20.0f * i, -10, 16, 20}, textures[i], kFullUv, kWhite);
        renderer_.DrawQuad({-120.0f + 20.0f * i, 20, 16, 8}, {}, kFullUv, kWhite);  // plain between them
      }
    });
    for (int i = 0; i < 12; ++i) {
      const Rgba& c = colours[i];
      EXPECT_TRUE(Near(At(f, 8 + 20 * i + 8, 128), c.r, c.g, c.b, 1))
          << "quad " << i << " " << At(f, 16 + 20 * i, 128);
      EXPECT_TRUE(Near(At(f, 8 + 20 * i + 8, 152), 255, 255, 255, 1)) << "plain quad " << i;
    }
    EXPECT_EQ(renderer_.Stats().drawCalls, static_cast<int>((12 + slots - 1) / slots))
        << "12 textures fit draws of " << slots << " slots, the plain quads joining them";
  }
}

TEST_F(RenderGlUiTest, UpdatedTextureShowsTheNewImageAtItsNewSize) {
  const std::uint8_t red[4] = {255, 0, 0, 255};
  TextureHandle tex = renderer_.CreateTexture(1, 1, red, TextureOptions{.linear = false});
  const std::uint8_t greenBlue[8] = {0, 255, 0, 255, 0, 0, 255, 255};  // a text that grew wider
  ASSERT_TRUE(renderer_.UpdateTexture(tex, 2, 1, greenBlue));
  EXPECT_EQ(renderer_.TextureSize(tex), glm::ivec2(2, 1));
  const auto f = DrawUi([&] { renderer_.DrawQuad({-64, -16, 128, 32}, tex, kFullUv, kWhite); });
  EXPECT_TRUE(Near(At(f, 96, 128), 0, 255, 0, 1)) << At(f, 96, 128);
  EXPECT_TRUE(Near(At(f, 160, 128), 0, 0, 255, 1)) << At(f, 160, 128);

  // A render target's texture belongs to the target: neither rewritten nor destroyed alone.
  RenderTargetHandle rt = renderer_.CreateRenderTarget(8, 8);
  EXPECT_FALSE(renderer_.UpdateTexture(renderer_.TargetTexture(rt), 1, 1, red));
  renderer_.Destroy(renderer_.TargetTexture(rt));
  EXPECT_EQ(renderer_.TextureSize(renderer_.TargetTexture(rt)), glm::ivec2(8, 8));
  renderer_.Destroy(rt);
  EXPECT_FALSE(renderer_.TargetTexture(rt));
}

TEST_F(RenderGlUiTest, CanvasIsLetterboxedIntoTheViewport) {
  // A portrait 1080x1920 canvas in a 72x128 viewport at window (92, 64): 1 pixel = 15 units.
  renderer_.BeginFrame({92, 64, 72, 128}, glm::vec4(0.2f, 0.2f, 0.2f, 1));
  renderer_.BeginUI(1080.0f, 1920.0f);
  renderer_.DrawQuad({-540, -960, 1080, 1920}, {}, kFullUv, glm::vec4(0, 0, 1, 1));  // whole canvas
  renderer_.DrawQuad({540 - 150, 960 - 150, 150, 150}, {}, kFullUv, kWhite);         // top-right 10x10 px
  renderer_.DrawQuad({-2000, -2000, 4000, 4000}, {}, kFullUv, kWhite, Rect{-540, -960, 15, 15});  // 1 px
  renderer_.EndUI();
  renderer_.EndFrame();
  const auto f = Frame();
  EXPECT_TRUE(Near(At(f, 91, 100), 0, 0, 0, 1)) << "bar left of the viewport";
  EXPECT_TRUE(Near(At(f, 164, 100), 0, 0, 0, 1)) << "bar right of the viewport";
  EXPECT_TRUE(Near(At(f, 100, 100), 0, 0, 255, 1));
  EXPECT_EQ(CountWhite(f, 92 + 62, 64 + 118, 92 + 72, 64 + 128), 100) << "top-right corner square";
  EXPECT_TRUE(Near(At(f, 92, 64), 255, 255, 255, 1)) << "bottom-left canvas pixel";
  EXPECT_EQ(CountWhite(f, 0, 0, kWidth, kHeight), 101) << "nothing drawn into the bars";
}

TEST_F(RenderGlUiTest, RenderTargetShownAsAQuadShowsItsContentUpright) {
  MeshHandle cube = renderer_.Upload(Box(glm::vec3(0.8f)));
  RenderTargetHandle rt = renderer_.CreateRenderTarget(128, 128);
  renderer_.BeginFrame(kFull, kBlack);
  renderer_.BeginTarget(rt, glm::vec4(0, 0, 1, 1));
  LookFromFront();
  Material unlit;
  unlit.emissive = 1.0f;
  renderer_.DrawMesh(cube, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.9f, 0)), glm::vec4(1, 0, 0, 1),
                     unlit);
  renderer_.EndTarget();
  renderer_.BeginUI(256.0f, 256.0f);
  renderer_.DrawQuad({0, -128, 128, 256}, renderer_.TargetTexture(rt), kFullUv,
                     kWhite);  // right half, stretched
  renderer_.EndUI();
  renderer_.EndFrame();
  const auto f = Frame();
  EXPECT_TRUE(Near(At(f, 192, 128 + 58), 255, 0, 0, 2)) << "red cube in the upper half " << At(f, 192, 186);
  EXPECT_TRUE(Near(At(f, 192, 128 - 58), 0, 0, 255, 2)) << "target's clear colour below " << At(f, 192, 70);
  EXPECT_TRUE(Near(At(f, 64, 128), 0, 0, 0, 1)) << "left half is the frame's own clear colour";
}

}  // namespace
}  // namespace wh::test

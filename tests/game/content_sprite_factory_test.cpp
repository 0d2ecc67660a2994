/*
 * Draws panels, buttons, shapes, icons, wheels and leaf frames through SpriteFactory and checks
 * the pixels that come back. Small helpers turn raw RGBA bytes into colours, coverage and
 * brightness, and one shared check proves that the middle bands of a 9-slice image can be
 * stretched. Panels and icons run from tables of cases, so another size or icon kind needs a row
 * there and not a new test. Most checks use tolerances or compare two places in a picture, which
 * leaves room for shading and soft edges. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/content/SpriteFactory.h"

namespace wh {
namespace {

// Bytes become 0 to 1, and 255 becomes exactly 1.0, which is why some tests can compare alpha with
// == 1. The point must lie inside the image.
glm::vec4 At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.Pixel(x, y);
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

int Alpha(const Image& img, int x, int y) {
  return img.Pixel(x, y)[3];
}

// The mean alpha from 0 to 1, with half-transparent pixels counting by half: one opaque pixel in a
// clear 2 x 2 image gives 0.25. The image must not be empty, as the sum is divided by its area.
float Coverage(const Image& img) {
  double sum = 0;
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i];
  return static_cast<float>(sum / (255.0 * img.width * img.height));
}

// Weighted brightness, green counting most, for asking which of two pixels is darker.
float Luma(glm::vec4 c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A 9-slice only stretches the middle band, so in that band every row must be the same colour
// from the left inset to the right one, and every column the same coverage from the top inset
// to the bottom one (vertical gradients are allowed to change colour, not shape).
// A pill (corners meeting) has no vertical middle band; `vertical` false skips that half.
void ExpectStretchable(const SlicedImage& s, bool vertical = true) {
  const Image& img = s.image;
  const SliceInsets b = s.border;
  // An ASSERT in a helper ends only the helper; the calling test carries on with its next line.
  ASSERT_GT(b.left, 0);
  ASSERT_GT(b.top, 0);
  ASSERT_LT(b.left + b.right, img.width);
  ASSERT_LT(b.top + b.bottom, img.height);
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* ref = img.Pixel(b.left, y);
    for (int x = b.left; x < img.width - b.right; ++x) {
      // All four bytes must match the pixel at the left inset. With a width of 300 and insets of
      // 40, columns 40 to 259 are compared.
      ASSERT_EQ(std::memcmp(img.Pixel(x, y), ref, 4), 0) << "row " << y << " changes at x " << x;
    }
  }
  // Having `vertical` in the loop condition makes the loop run zero times for a pill.
  for (int x = 0; vertical && x < img.width; ++x) {
    const int ref = Alpha(img, x, b.top);
    for (int y = b.top; y < img.height - b.bottom; ++y) {
      // Only alpha is compared, with one level of slack for rounding, because the colour may
      // change down the image.
      ASSERT_NEAR(Alpha(img, x, y), ref, 1) << "column " << x << " changes shape at y " << y;
    }
  }
}

// One panel to draw. Set pill when the radius is large enough for the top and bottom corners to
// meet, as that leaves no vertical band to check.
struct PanelCase {
  int w, h;
  float radius, border;
  bool pill = false;
};

class RoundedPanelTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(RoundedPanelTest, TransparentCornersFillAtCentreBorderAtEdge) {
  const PanelCase p = GetParam();
  const glm::vec4 fill{0.2f, 0.5f, 0.9f, 1.0f}, border{0.9f, 0.8f, 0.1f, 1.0f};
  const SlicedImage s = SpriteFactory::RoundedPanel(p.w, p.h, p.radius, fill, border, p.border);
  ASSERT_EQ(s.image.width, p.w);
  ASSERT_EQ(s.image.height, p.h);
  for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) {
    EXPECT_EQ(Alpha(s.image, x, y), 0) << x << "," << y;
  }
  const glm::vec4 centre = At(s.image, p.w / 2, p.h / 2);
  EXPECT_EQ(centre.a, 1.0f);
  EXPECT_LT(glm::length(glm::vec3(centre) - glm::vec3(fill)), 0.04f);
  // Under 3 pixels a border has hardly a pixel free of blending with its neighbours, so its colour
  // is not sampled.
  if (p.border >= 3) {
    // Halfway through the left border, at mid height.
    int x = 0;
    while (Alpha(s.image, x, p.h / 2) < 250) ++x;
    // x is the first nearly solid pixel from the left, which skips any clear margin and the soft
    // edge. A border of 6 samples two pixels further in, a border of 3 that pixel itself.
    const glm::vec4 rim = At(s.image, x + static_cast<int>(p.border / 2) - 1, p.h / 2);
    // Asks only that the rim is nearer to the border colour than to the fill, so shading on the
    // border does not matter.
    EXPECT_LT(glm::length(glm::vec3(rim) - glm::vec3(border)), glm::length(glm::vec3(rim) - glm::vec3(fill)));
  }
  ExpectStretchable(s, !p.pill);
}

// The third case asks for a radius of 200 on a panel 90 high, far more than fits, which makes the
// pill. The fourth has radius 0 and must still leave its four corner pixels clear.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundedPanelTest,
                         ::testing::Values(PanelCase{300, 200, 36, 6}, PanelCase{120, 64, 12, 3},
                                           PanelCase{160, 90, 200, 0, true}, PanelCase{500, 120, 0, 4}));

TEST(ButtonTest, PressedIsDarkerAndLowerButTheSameSize) {
  const glm::vec4 green{0.3f, 0.8f, 0.3f, 1.0f};
  const SlicedImage up = SpriteFactory::Button(240, 100, green);
  const SlicedImage down = SpriteFactory::Button(240, 100, green, true);
  ASSERT_EQ(up.image.width, down.image.width);
  ASSERT_EQ(up.image.height, down.image.height);
  const int cx = 120;
  // Returns the row index, or -1 if no row in the centre column qualifies.
  auto firstFaceRow = [&](const Image& img) {
    // The face's top edge: the first row where the centre column is bright, past the outline.
    for (int y = 0; y < img.height; ++y) {
      const glm::vec4 c = At(img, cx, y);
      // The button colour has 0.8 green, so 0.55 still accepts a darkened face while passing over
      // a dark outline.
      if (c.a > 0.9f && c.g > 0.55f) return y;
    }
    return -1;
  };
  // Rows count downwards, so a larger index means a lower face.
  EXPECT_GT(firstFaceRow(down.image), firstFaceRow(up.image));
  // Row 50 is the middle of a button 100 high, away from both edges.
  EXPECT_LT(Luma(At(down.image, cx, 50)), Luma(At(up.image, cx, 50)));
  EXPECT_GT(At(up.image, cx, 50).g, At(up.image, cx, 50).r);  // still the colour asked for
  EXPECT_EQ(Alpha(up.image, 0, 0), 0);
  ExpectStretchable(up);
  ExpectStretchable(down);
}

TEST(ShapesTest, CircleAndRing) {
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  const Image c = SpriteFactory::Circle(64, red);
  EXPECT_EQ(At(c, 32, 32), red);
  EXPECT_EQ(Alpha(c, 0, 0), 0);
  // Pixel (5, 5) is about 37 pixels from the centre, outside the radius of 32, so a square with
  // only its tips cut off would fail.
  EXPECT_EQ(Alpha(c, 5, 5), 0);
  // Antialiased: the edge on the middle row ramps instead of stepping.
  int partial = 0;
  for (int x = 0; x < 8; ++x) partial += Alpha(c, x, 32) > 0 && Alpha(c, x, 32) < 255;
  EXPECT_GE(partial, 1);
  // A circle that touches all four sides of its box covers pi / 4 of it, about 0.785.
  EXPECT_NEAR(Coverage(c), 3.14159f / 4.0f, 0.03f);

  const Image r = SpriteFactory::Ring(64, 8, red);
  EXPECT_EQ(Alpha(r, 32, 32), 0);
  // The band is 8 pixels wide from the outer edge, so column 4 is in the middle of it and column
  // 20 is already in the hole.
  EXPECT_EQ(Alpha(r, 4, 32), 255);
  EXPECT_EQ(Alpha(r, 20, 32), 0);
}

TEST(StarTest, GoldPointUpAndMirrored) {
  const Image s = SpriteFactory::Star(128);
  const glm::vec4 centre = At(s, 64, 68);
  EXPECT_EQ(centre.a, 1.0f);
  EXPECT_GT(centre.r, 0.8f);
  EXPECT_LT(centre.b, 0.5f);
  // A point at the top, nothing in the top corners, and the silhouette mirrors left to right.
  bool topPoint = false;
  // Needs one fully opaque pixel in the top 20 rows of the centre column; a faint tip would not
  // do.
  for (int y = 0; y < 20; ++y) topPoint |= Alpha(s, 64, y) == 255;
  EXPECT_TRUE(topPoint);
  EXPECT_EQ(Alpha(s, 16, 16), 0);
  EXPECT_EQ(Alpha(s, 111, 16), 0);
  int asymmetric = 0;
  for (int y = 0; y < 128; ++y) {
    // Column x is paired with 127 - x, so 0 meets 127 and 63 meets 64. Differences up to 8 alpha
    // levels are ignored, and fewer than 30 of the 8192 pairs may exceed that.
    for (int x = 0; x < 64; ++x) asymmetric += std::abs(Alpha(s, x, y) - Alpha(s, 127 - x, y)) > 8;
  }
  EXPECT_LT(asymmetric, 30);
}

TEST(SlotTileTest, RecessedDarkerAtTheTop) {
  const glm::vec4 sand{0.86f, 0.78f, 0.64f, 1.0f};
  const SlicedImage s = SpriteFactory::SlotTile(110, sand);
  EXPECT_EQ(Alpha(s.image, 0, 0), 0);
  EXPECT_EQ(Alpha(s.image, 55, 55), 255);
  // Both samples are in the centre column, one near the top and one near the bottom, so only the
  // shading down the tile can separate them.
  EXPECT_LT(Luma(At(s.image, 55, 18)), Luma(At(s.image, 55, 90)));
  // The lower part has to stay close to the colour asked for, so the shading may not tint the
  // whole tile.
  EXPECT_LT(glm::length(glm::vec3(At(s.image, 55, 90)) - glm::vec3(sand)), 0.08f);
  ExpectStretchable(s);
}

TEST(ProgressBarTest, TrackAndFillStretchSideways) {
  const SlicedImage track = SpriteFactory::ProgressTrack(400, 40);
  const SlicedImage fill = SpriteFactory::ProgressFill(400, 40, {0.4f, 0.9f, 0.3f, 1.0f});
  EXPECT_EQ(Alpha(track.image, 0, 0), 0);
  // The track may be see-through, so it only has to be clearly visible; the fill must be solid.
  EXPECT_GT(Alpha(track.image, 200, 20), 100);
  EXPECT_EQ(Alpha(fill.image, 2, 2), 0);
  EXPECT_EQ(Alpha(fill.image, 200, 20), 255);
  EXPECT_GT(At(fill.image, 200, 26).g, 0.7f);
  // Only the rows are checked, because bars grow sideways; ExpectStretchable would also ask for an
  // even band from top to bottom.
  for (const SlicedImage* s : {&track, &fill}) {
    const Image& img = s->image;
    for (int y = 0; y < img.height; ++y) {
      for (int x = s->border.left; x < img.width - s->border.right; ++x) {
        ASSERT_EQ(std::memcmp(img.Pixel(x, y), img.Pixel(s->border.left, y), 4), 0);
      }
    }
  }
}

// A kind may appear in several cases, one for each colour that it has to show.
struct IconCase {
  IconKind kind;
  glm::vec3 signature;  // a colour the icon must show plenty of
};

class IconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconTest, ClearSurroundAndItsOwnColours) {
  const Image img = SpriteFactory::Icon(GetParam().kind, 96);
  ASSERT_EQ(img.width, 96);
  EXPECT_EQ(Alpha(img, 0, 0), 0);
  EXPECT_EQ(Alpha(img, 95, 0), 0);
  const float cov = Coverage(img);
  // The limits catch an icon that is nearly empty and one that fills its whole square.
  EXPECT_GT(cov, 0.12f);
  EXPECT_LT(cov, 0.8f);
  int matching = 0;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const glm::vec4 c = At(img, x, y);
      // Nearly opaque pixels only, so that soft edges blended with another colour are not counted.
      matching += c.a > 0.95f && glm::length(glm::vec3(c) - GetParam().signature) < 0.2f;
    }
  }
  // More than 184 of the 9216 pixels, about 2 %.
  EXPECT_GT(matching, 96 * 96 / 50);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IconTest,
    ::testing::Values(
        IconCase{IconKind::Pencil, {1.0f, 0.77f, 0.16f}}, IconCase{IconKind::Eraser, {0.97f, 0.55f, 0.65f}},
        IconCase{IconKind::Eraser, {0.27f, 0.56f, 0.95f}}, IconCase{IconKind::Clock, {0.93f, 0.3f, 0.33f}},
        IconCase{IconKind::Clock, {0.97f, 0.97f, 0.99f}}, IconCase{IconKind::Shuffle, {0.3f, 0.75f, 1.0f}},
        IconCase{IconKind::Coin, {1.0f, 0.8f, 0.2f}}, IconCase{IconKind::Heart, {0.93f, 0.28f, 0.38f}},
        IconCase{IconKind::Pause, {0.95f, 0.96f, 0.99f}}, IconCase{IconKind::Play, {0.95f, 0.96f, 0.99f}},
        IconCase{IconKind::Close, {0.95f, 0.96f, 0.99f}}, IconCase{IconKind::Gear, {0.95f, 0.96f, 0.99f}},
        IconCase{IconKind::Help, {0.2f, 0.5f, 0.95f}}, IconCase{IconKind::Lock, {1.0f, 0.8f, 0.2f}}));

TEST(IconTest, EveryKindLooksDifferent) {
  std::vector<Image> all;
  // Relies on the kinds being numbered from 0 without gaps and on Lock being the last. A kind
  // added after Lock would not be compared here until this limit is moved.
  for (int k = 0; k <= static_cast<int>(IconKind::Lock); ++k)
    all.push_back(SpriteFactory::Icon(static_cast<IconKind>(k), 48));
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].rgba, all[j].rgba) << i << " vs " << j;
  }
}

TEST(WheelTest, PieceIsCentredAtItsAngleClockwiseFromTheTop) {
  const std::vector<glm::vec4> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const int size = 300;
  const Image w = SpriteFactory::Wheel(size, 4, colours);
  // The wheel's centre is slightly above the middle of the image: (150, 147) for a size of 300.
  const glm::vec2 c(size * 0.5f, size * 0.49f);
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(90.0f * i);
    // Since y grows downwards, (sin a, -cos a) starts at the top and turns clockwise. Piece 1 has
    // a = 90 degrees and is sampled at (240, 147), to the right of the centre.
    const glm::vec2 p = c + size * 0.3f * glm::vec2(std::sin(a), -std::cos(a));
    const glm::vec4 got = At(w, static_cast<int>(p.x), static_cast<int>(p.y));
    const glm::vec3 want(colours[static_cast<std::size_t>(i)]);
    // The four colours are at least 1.0 apart, so 0.35 allows for shading without mistaking one
    // piece for another.
    EXPECT_LT(glm::length(glm::vec3(got) - want), 0.35f) << "piece " << i;
  }
  EXPECT_EQ(Alpha(w, 0, 0), 0);
  const glm::vec4 hub = At(w, size / 2, static_cast<int>(c.y));
  EXPECT_GT(hub.r, 0.7f);
  EXPECT_LT(hub.b, 0.5f);
}

TEST(WheelTest, PointerPointsDown) {
  const Image p = SpriteFactory::WheelPointer(80, 110);
  // The width of the solid part of a row, counting pixels that are more than half opaque.
  auto rowWidth = [&](int y) {
    int n = 0;
    for (int x = 0; x < p.width; ++x) n += Alpha(p, x, y) > 128;
    return n;
  };
  EXPECT_GT(rowWidth(30), rowWidth(80));
  EXPECT_GT(rowWidth(80), rowWidth(95));
  // The tip is narrow at row 95 but must still be there.
  EXPECT_GT(rowWidth(95), 0);
}

// Counts fully opaque pixels only, unlike Coverage, so a result of exactly 1 means that nothing
// behind the image shows through.
float OpaqueShare(const Image& img) {
  int n = 0;
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] == 255;
  return static_cast<float>(n) / static_cast<float>(img.width * img.height);
}

TEST(LeavesTest, FirstHalfCoversSecondHalfUncovers) {
  // An even and an odd count. With 8 frames, 0 to 3 cover and 4 to 7 uncover; with 7, half is 3,
  // so 0 to 2 cover and 3 to 6 uncover.
  for (int n : {8, 7}) {
    const std::vector<Image> f = SpriteFactory::LeavesFrames(n, 90, 160);
    ASSERT_EQ(static_cast<int>(f.size()), n);
    const int half = n / 2;
    // The comparison stays within one half, as the step from covering to uncovering need not
    // follow either trend.
    for (int i = 1; i < half; ++i)
      EXPECT_GT(Coverage(f[i]), Coverage(f[i - 1])) << n << " frames, frame " << i;
    EXPECT_GT(Coverage(f[0]), 0.02f);
    EXPECT_EQ(OpaqueShare(f[half - 1]), 1.0f) << "covering ends with the screen hidden";
    for (int i = half + 1; i < n; ++i)
      EXPECT_LT(Coverage(f[i]), Coverage(f[i - 1])) << n << " frames, frame " << i;
    EXPECT_GT(Coverage(f[half]), 0.5f) << "uncovering starts from a covered screen";
    EXPECT_EQ(Coverage(f[n - 1]), 0.0f) << "uncovering ends with the screen clear";
  }
}

TEST(LeavesTest, SameSeedSameFramesOtherSeedOtherLeaves) {
  // The last argument is the seed: a and b share 3, c has 4.
  const auto a = SpriteFactory::LeavesFrames(4, 90, 160, 3);
  const auto b = SpriteFactory::LeavesFrames(4, 90, 160, 3);
  const auto c = SpriteFactory::LeavesFrames(4, 90, 160, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i].rgba, b[i].rgba);
  for (int i = 0; i < 3; ++i) EXPECT_NE(a[i].rgba, c[i].rgba);  // the last one is clear whatever the seed
}

TEST(DegenerateSizesTest, GiveImagesOfThatSizeWithoutFailing) {
  // Sizes too small for any inset, border or outline to fit. Only the returned dimensions are
  // checked, not what was drawn.
  for (int s : {0, 1, 3}) {
    EXPECT_EQ(SpriteFactory::RoundedPanel(s, s, 10, glm::vec4(1), glm::vec4(1), 4).image.width, s);
    EXPECT_EQ(SpriteFactory::Button(s, s, glm::vec4(1)).image.height, s);
    EXPECT_EQ(SpriteFactory::Star(s).width, s);
    EXPECT_EQ(SpriteFactory::Icon(IconKind::Gear, s).width, s);
    // Also covers a wheel with no pieces and no colours.
    EXPECT_EQ(SpriteFactory::Wheel(s, 0, {}).width, s);
    EXPECT_EQ(SpriteFactory::SlotTile(s, glm::vec4(1)).image.width, s);
    EXPECT_EQ(SpriteFactory::ProgressFill(s, s, glm::vec4(1)).image.width, s);
  }
  EXPECT_TRUE(SpriteFactory::LeavesFrames(0).empty());
  EXPECT_EQ(SpriteFactory::LeavesFrames(1, 10, 10).size(), 1u);
}

}  // namespace
}  // namespace wh

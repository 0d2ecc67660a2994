// The desktop icon at the sizes a hicolor theme carries: square, transparent outside its rounded
// tile (a theme puts it on any background), opaque inside, and at every size the three blocks
// keep their own colours and the top block its white letter, so the small sizes still read.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "game/content/AppIconPainter.h"

namespace {

std::array<int, 4> At(const wh::Image& img, float fx, float fy) {
  const auto* p = img.Pixel(static_cast<int>(fx * img.width), static_cast<int>(fy * img.height));
  return {p[0], p[1], p[2], p[3]};
}

int Distance(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(AppIcon, EveryThemeSizeIsTheSamePicture) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const wh::Image img = AppIconPainter::Paint(size);
    ASSERT_EQ(img.width, size);
    ASSERT_EQ(img.height, size);
    // Outside the rounded tile: the very corner.
    EXPECT_EQ(At(img, 0.0f, 0.0f)[3], 0);
    EXPECT_EQ(At(img, 0.99f, 0.99f)[3], 0);
    // The tile's sky, above the heap, is opaque.
    EXPECT_EQ(At(img, 0.15f, 0.2f)[3], 255);
    // The two lower blocks and the top one, at their centres, differ clearly in colour (red and
    // yellow stand about 118 apart in this sum; two blocks of one colour under 20).
    const auto left = At(img, 0.33f, 0.70f), right = At(img, 0.67f, 0.70f), top = At(img, 0.50f, 0.46f);
    EXPECT_GT(Distance(left, right), 90);
    EXPECT_GT(Distance(left, top), 90);
    EXPECT_GT(Distance(right, top), 90);
    if (size >= 32) {
      // The W's middle stroke, near white on the green block.
      const auto glyph = At(img, 0.50f, 0.37f);
      EXPECT_GT(glyph[0] + glyph[1] + glyph[2], 3 * 200) << glyph[0] << "," << glyph[1] << "," << glyph[2];
    }
  }
}

}  // namespace

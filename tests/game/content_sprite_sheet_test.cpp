// Builds every sprite the screens use, with a few text samples, into one contact sheet PNG so a
// person can look at them side by side (written to the test artefacts folder, and also to
// $WH_SPRITE_SHEET when that is set). Also prints how long the sprites took to make.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextRaster.h"
#include "game/content/SpriteFactory.h"

namespace wh {
namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond. The earlier time goes first, or the result is negative.
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Counts pixels more than half opaque, enough to tell a drawn sprite from a blank one.
int OpaquePixels(const Image& img) {
  int n = 0;
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
  return n;
}

// Halves the size by averaging 2 x 2 blocks. Colours are weighted by alpha so that clear pixels do
// not darken the edges: one opaque red pixel among three clear ones stays full red, with alpha 63.
// The last row or column of an odd size is dropped.
Image Half(const Image& src) {
  Image out = Image::Blank(src.width / 2, src.height / 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint8_t* p = src.Pixel(x * 2 + dx, y * 2 + dy);
          const float a = p[3] / 255.0f;
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
          acc[3] += a;
        }
      }
      std::uint8_t* o = out.Pixel(x, y);
      // A block with no alpha at all would divide by zero, so it becomes clear black.
      for (int c = 0; c < 3; ++c) o[c] = acc[3] > 0 ? static_cast<std::uint8_t>(acc[c] / acc[3]) : 0;
      o[3] = static_cast<std::uint8_t>(acc[3] / 4.0f * 255.0f);
    }
  }
  return out;
}

// A soft blue gradient with a faint checker, so both transparency and white sprites show.
Image Backdrop(int w, int h) {
  Image img = Image::Blank(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      // Squares of 16 pixels; those whose column and row numbers add up to an even number are 10
      // levels lighter.
      const int check = ((x / 16) + (y / 16)) % 2 == 0 ? 10 : 0;
      const float t = static_cast<float>(y) / static_cast<float>(h);
      p[0] = static_cast<std::uint8_t>((0.35f - 0.15f * t) * 255 + check);
      p[1] = static_cast<std::uint8_t>((0.55f - 0.2f * t) * 255 + check);
      // The largest value here is 0.85 * 255 + 10, about 227, so the lighter squares still fit in
      // a byte.
      p[2] = static_cast<std::uint8_t>((0.85f - 0.25f * t) * 255 + check);
      p[3] = 255;
    }
  }
  return img;
}

// Lays images out from left to right like words on a page. x and y mark where the next image goes,
// and rowH is the tallest image of the current row, which decides how far down the next row
// starts.
struct Sheet {
  Image image;
  int x = 20, y = 20, rowH = 0;
  // Calling this on a row that is still empty moves down another 24 pixels, since rowH is then 0.
  void NewRow() {
    x = 20;
    y += rowH + 24;
    rowH = 0;
  }
  void Put(const Image& img, int gap = 20) {
    // Wraps before drawing when the image would enter the right margin of 20. The gap is not
    // counted, so an image may end exactly at the margin. An image too wide for any row is still
    // drawn, at the start of a new one.
    if (x + img.width > image.width - 20) NewRow();
    BlitOver(image, img, x, y);
    x += img.width + gap;
    rowH = std::max(rowH, img.height);
  }
};

TEST(SpriteSheet, EverySpriteDrawsAndTheSheetIsWritten) {
  const glm::vec4 cream{1.0f, 0.95f, 0.84f, 1.0f}, brown{0.55f, 0.33f, 0.17f, 1.0f};
  const glm::vec4 green{0.36f, 0.78f, 0.3f, 1.0f}, orange{1.0f, 0.6f, 0.15f, 1.0f},
      blue{0.26f, 0.55f, 0.95f, 1.0f};
  // The order of the images matters: the layout below starts new rows at fixed positions in this
  // list and takes the last entry as the wheel's pointer.
  std::vector<Image> ui;
  const auto t0 = Clock::now();
  ui.push_back(SpriteFactory::RoundedPanel(300, 200, 36, cream, brown, 6).image);
  ui.push_back(SpriteFactory::RoundedPanel(300, 200, 24, {0.3f, 0.45f, 0.85f, 1.0f}, {1, 1, 1, 1}, 5).image);
  ui.push_back(SpriteFactory::Button(240, 100, green).image);
  ui.push_back(SpriteFactory::Button(240, 100, green, true).image);
  ui.push_back(SpriteFactory::Button(240, 100, orange).image);
  ui.push_back(SpriteFactory::Button(100, 100, blue).image);
  // The six images before these and the twelve icons here put the first star at index 18.
  for (IconKind k : {IconKind::Pencil, IconKind::Eraser, IconKind::Clock, IconKind::Shuffle, IconKind::Coin,
                     IconKind::Heart, IconKind::Pause, IconKind::Play, IconKind::Close, IconKind::Gear,
                     IconKind::Help, IconKind::Lock}) {
    ui.push_back(SpriteFactory::Icon(k, 112));
  }
  ui.push_back(SpriteFactory::Star(128));
  ui.push_back(SpriteFactory::Star(128, {0.62f, 0.64f, 0.72f, 1.0f}));
  ui.push_back(SpriteFactory::Star(64));
  ui.push_back(SpriteFactory::Circle(64, {0.95f, 0.3f, 0.35f, 1.0f}));
  ui.push_back(SpriteFactory::Ring(64, 8, {1, 1, 1, 1}));
  ui.push_back(SpriteFactory::ProgressTrack(420, 48).image);
  ui.push_back(SpriteFactory::ProgressFill(420, 48, {0.45f, 0.85f, 0.3f, 1.0f}).image);
  ui.push_back(SpriteFactory::SlotTile(110, {0.86f, 0.78f, 0.64f, 1.0f}).image);
  ui.push_back(SpriteFactory::SlotTile(110, {0.5f, 0.62f, 0.9f, 1.0f}).image);
  // Has to stay last, because ui.back() is later drawn on top of the wheel.
  ui.push_back(SpriteFactory::WheelPointer(80, 110));
  const auto t1 = Clock::now();
  // An empty colour list leaves the choice of colours to the factory.
  const Image wheel = SpriteFactory::Wheel(420, 10, {});
  const auto t2 = Clock::now();
  const std::vector<Image> leaves = SpriteFactory::LeavesFrames(8);
  const auto t3 = Clock::now();
  std::printf("sprites: ui %.1f ms (%zu images), wheel 420px %.1f ms, leaves 8 x 270x480 %.1f ms\n",
              Ms(t0, t1), ui.size(), Ms(t1, t2), Ms(t2, t3));

  for (const Image& img : ui) EXPECT_GT(OpaquePixels(img), 0);
  EXPECT_GT(OpaquePixels(wheel), 0);
  // Stops here on a wrong count, as the sheet and the strip are sized for eight frames.
  ASSERT_EQ(leaves.size(), 8u);

  TextRaster text;
  // Without a working text rasteriser the labels below could not be drawn, so the test ends here.
  ASSERT_TRUE(text.Ok());
  TextStyle title;
  title.fontSize = 64;
  title.outlineWidth = 4;
  title.shadow = true;
  TextStyle rich;
  rich.fontSize = 36;
  rich.outlineWidth = 2;
  TextStyle para;
  para.fontSize = 24;
  para.wrap = true;
  para.maxWidth = 420;
  para.hAlign = HAlign::Center;
  para.colour = {0.3f, 0.2f, 0.1f, 1.0f};
  const auto t4 = Clock::now();
  const Image t_title = text.RasterText(title, "<b>LEVEL 7</b>");
  const Image t_rich =
      text.RasterText(rich, "Get <b>3</b> <color=#FFD23F>stars</color> and <color=#7CFF6B>coins</color>!");
  const Image t_para = text.RasterText(para,
                                       "Tap three matching items to clear them. Fill the <b>word</b> at the "
                                       "top before the <color=#D0303A>clock</color> runs out!");
  std::vector<Image> glyphs;
  // Wide characters, so that the accented letter is a single code point like the others.
  for (char32_t c : {U'A', U'W', U'Q', U'g', U'Ö'})
    glyphs.push_back(text.RasterGlyph(c, 96, {0.2f, 0.15f, 0.4f, 1.0f}));
  const auto t5 = Clock::now();
  std::printf("text: 3 labels and 5 glyphs %.1f ms\n", Ms(t4, t5));

  // Only the image is given; the position and the row height start from the defaults in Sheet.
  Sheet sheet{Backdrop(1640, 1700)};
  for (std::size_t i = 0; i < ui.size(); ++i) {
    // 6 is the first icon and 18 the first star. Adding an image earlier in the list shifts both
    // numbers.
    if (i == 6 || i == 18) sheet.NewRow();
    sheet.Put(ui[i]);
  }
  sheet.NewRow();
  sheet.Put(wheel, 40);
  // Centres the pointer over the wheel: the left margin of 20, plus half the wheel (210), less
  // half the pointer (40), gives x = 190. It is drawn after the wheel, and 30 pixels higher, so
  // that it overlaps the rim.
  BlitOver(sheet.image, ui.back(), 20 + 210 - 40, sheet.y - 30);
  // At half size each frame is 135 pixels wide. Starting at x = 480 with gaps of 8, the eighth
  // ends at 1616, just inside the limit of 1620, so all eight share the wheel's row.
  for (const Image& f : leaves) sheet.Put(Half(f), 8);
  sheet.NewRow();
  sheet.Put(t_title);
  sheet.Put(t_rich);
  sheet.NewRow();
  sheet.Put(t_para);
  const Image slot = SpriteFactory::SlotTile(110, {0.86f, 0.78f, 0.64f, 1.0f}).image;
  for (const Image& g : glyphs) {
    // A fresh copy for each letter; drawing into slot itself would pile the letters up.
    Image tile = slot;
    // Centred in the tile and then raised by 2 pixels.
    BlitOver(tile, g, (tile.width - g.width) / 2, (tile.height - g.height) / 2 - 2);
    sheet.Put(tile);
  }

  const std::filesystem::path dir = WH_TEST_ARTIFACTS;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePng(sheet.image, dir / "sprites.png"));
  // Returns null when the variable is not set, and then the larger pictures are skipped.
  if (const char* extra = std::getenv("WH_SPRITE_SHEET")) {
    EXPECT_TRUE(SavePng(sheet.image, extra));
    // Four columns and two rows of full-size frames with gaps of 10, which is why the steps below
    // are 280 and 490.
    Image strip = Image::Blank(270 * 4 + 30, 480 * 2 + 10);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      BlitOver(strip, leaves[i], static_cast<int>(i % 4) * 280, static_cast<int>(i / 4) * 490);
    }
    // Only the file name is replaced, so the strip lands in the same folder as the sheet.
    EXPECT_TRUE(SavePng(strip, std::filesystem::path(extra).replace_filename("leaves.png")));
    // Big icons, for checking the details.
    Image icons = Backdrop(6 * 230 + 20, 3 * 230 + 20);
    // The third row of the 230-pixel grid, starting at y = 470, is kept for stars and buttons; the
    // icons fill the two rows above.
    BlitOver(icons, SpriteFactory::Star(220), 10, 10 + 2 * 230);
    BlitOver(icons, SpriteFactory::Star(220, {0.62f, 0.64f, 0.72f, 1.0f}), 240, 10 + 2 * 230);
    BlitOver(icons, SpriteFactory::Button(400, 160, {0.36f, 0.78f, 0.3f, 1.0f}).image, 480, 30 + 2 * 230);
    BlitOver(icons, SpriteFactory::Button(400, 160, {0.36f, 0.78f, 0.3f, 1.0f}, true).image, 900,
             30 + 2 * 230);
    for (int k = 0; k < 12; ++k) {
      // Six to a row: icon 7 goes to column 1 of row 1, at (240, 240).
      BlitOver(icons, SpriteFactory::Icon(static_cast<IconKind>(k), 220), 10 + (k % 6) * 230,
               10 + (k / 6) * 230);
    }
    EXPECT_TRUE(SavePng(icons, std::filesystem::path(extra).replace_filename("icons.png")));
  }
}

}  // namespace
}  // namespace wh

/*
 * Renders short strings into images and checks the pixels and sizes that come back, so font
 * lookup, markup, wrapping, alignment, outline, shadow and best fit are tested without reference
 * pictures. InkOf reduces an image to the box and number of its more than half opaque pixels, and
 * CountColour counts the pixels near one colour; the tests compare these figures with MeasureText,
 * with fixed limits or with a second rendering. Tests on TextRasterTest get a fresh rasteriser
 * each and stop at once when no font is found. Many limits are margins rather than exact sizes,
 * which leaves room for small differences in glyph rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextRaster.h"

namespace wh {
namespace {

// The box starts inside out, with huge minimums and maximums of -1, so the first inked pixel sets
// all four sides through plain min and max. Until then the bounds and centres mean nothing, so
// check Any() before using them.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounds of pixels with alpha > 128
  int count = 0;
  bool Any() const { return count > 0; }
  // x1 is the last inked column, not one past it, hence the + 1: ink in columns 2 to 5 has its
  // centre at 0.5 * (2 + 5 + 1) = 4.0, the boundary between columns 3 and 4.
  float CentreX() const { return 0.5f * (x0 + x1 + 1); }
  float CentreY() const { return 0.5f * (y0 + y1 + 1); }
};

Ink InkOf(const Image& img) {
  Ink ink;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (img.Pixel(x, y)[3] <= 128) continue;
      ink.x0 = std::min(ink.x0, x);
      ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x);
      ink.y1 = std::max(ink.y1, y);
      ++ink.count;
    }
  }
  return ink;
}

// Pixels that are nearly opaque and close to the given colour.
int CountColour(const Image& img, glm::vec3 rgb, int x0 = 0, int x1 = -1) {
  // A negative x1 stands for the full width, since a default argument cannot refer to img. The
  // range is half open, so counts over [0, half) and [half, width) never share a column.
  if (x1 < 0) x1 = img.width;
  int n = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = img.Pixel(x, y);
      // Blended edge pixels are skipped, so a count reflects solid glyph interiors and not the
      // exact outline of the text.
      if (p[3] < 240) continue;
      const glm::vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
      // The distance is taken over all three channels together; if only one channel is off, 0.08
      // allows about 20 steps out of 255.
      if (glm::length(c - rgb) < 0.08f) ++n;
    }
  }
  return n;
}

TextStyle Style(int size) {
  TextStyle s;
  s.fontSize = size;
  return s;
}

class TextRasterTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the font
  // reports this message once per test instead of a string of misleading pixel failures.
  void SetUp() override { ASSERT_TRUE(text.Ok()) << "DejaVu Sans is needed (fonts-dejavu-core)"; }
  TextRaster text;
};

TEST(FontLocatorTest, FindsDejaVuRegularAndBold) {
  const FontFiles f = FontLocator::Locate();
  EXPECT_EQ(f.regular.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(f.bold.filename(), "DejaVuSans-Bold.ttf");
}

TEST(FontLocatorTest, FallsBackToTheFileWhenFontconfigIsNotAsked) {
  FontSearch s;
  s.useFontconfig = false;
  const FontFiles f = FontLocator::Locate(s);
  // Compared with the search's own default and not a literal path. The next test shows that a path
  // to no file comes back empty, so this one needs both fallback files to be installed.
  EXPECT_EQ(f.regular, s.regularFallback);
  EXPECT_EQ(f.bold, s.boldFallback);
}

TEST(FontLocatorTest, NothingFoundIsEmptyAndSaysSo) {
  FontSearch s;
  s.useFontconfig = false;
  s.regularFallback = "/nonexistent/Regular.ttf";
  s.boldFallback = "/nonexistent/Bold.ttf";
  // Remembering the count first limits the search below to lines logged by this call, so a message
  // left by an earlier test cannot satisfy it.
  const std::size_t before = LogLineCount();
  const FontFiles f = FontLocator::Locate(s);
  EXPECT_TRUE(f.regular.empty());
  EXPECT_TRUE(f.bold.empty());
  const auto lines = LogLines(before);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no font found") != std::string::npos; }));
}

TEST(TextRasterNoFont, GivesEmptyImagesInsteadOfFailing) {
  TextRaster none(FontFiles{});
  EXPECT_FALSE(none.Ok());
  EXPECT_TRUE(none.RasterText(Style(24), "hello").Empty());
  EXPECT_EQ(none.MeasureText(Style(24), "hello").lines, 0);
  // Unlike RasterText, a glyph keeps the requested square even without a font, so the blank result
  // shows in its ink and not through Empty().
  const Image g = none.RasterGlyph(U'A', 32, glm::vec4(1.0f));
  EXPECT_EQ(g.width, 32);
  EXPECT_FALSE(InkOf(g).Any());
}

TEST_F(TextRasterTest, DrawsInTheStyleColourAndMatchesItsMeasure) {
  TextStyle s = Style(32);
  s.colour = {0.9f, 0.1f, 0.2f, 1.0f};
  const Image img = text.RasterText(s, "Wordheap");
  const TextMetrics m = text.MeasureText(s, "Wordheap");
  EXPECT_EQ(img.width, m.width);
  EXPECT_EQ(img.height, m.height);
  EXPECT_EQ(m.lines, 1);
  EXPECT_GT(CountColour(img, {0.9f, 0.1f, 0.2f}), 100);
  // A style that sets no colour draws in white, as the next test relies on, so any white here
  // would mean that the style colour was lost for part of the text.
  EXPECT_EQ(CountColour(img, {1.0f, 1.0f, 1.0f}), 0);
}

TEST_F(TextRasterTest, ColourTagsPaintTheirOwnPartOfTheLine) {
  TextStyle s = Style(40);
  const Image img = text.RasterText(s, "WWWW<color=#00FF00>WWWW</color>");
  // Both halves hold the same four letters at the same size, so the colour change falls near the
  // middle. The 4 pixels left out on either side in the zero checks allow for rounding and for
  // edges that reach across the boundary.
  const int half = img.width / 2;
  EXPECT_GT(CountColour(img, {1, 1, 1}, 0, half), 50);
  EXPECT_EQ(CountColour(img, {0, 1, 0}, 0, half - 4), 0);
  EXPECT_GT(CountColour(img, {0, 1, 0}, half, img.width), 50);
  EXPECT_EQ(CountColour(img, {1, 1, 1}, half + 4, img.width), 0);
}

TEST_F(TextRasterTest, BoldIsWiderThanRegular) {
  const int regular = text.MeasureText(Style(32), "Wordheap stars").width;
  const int bold = text.MeasureText(Style(32), "<b>Wordheap stars</b>").width;
  EXPECT_GT(bold, regular + 4);
  // With no bold file the regular face is emboldened, still wider.
  TextRaster synthetic(FontFiles{FontLocator::Locate().regular, {}});
  // Only a plain "wider" is asked here, without the 4 pixel margin demanded of the real bold face,
  // because thickening the strokes need not add as much width.
  EXPECT_GT(synthetic.MeasureText(Style(32), "<b>Wordheap stars</b>").width, regular);
}

TEST_F(TextRasterTest, WrappingKeepsLinesInsideTheWidth) {
  const std::string para = "Tap three matching items to clear them from the heap before time runs out";
  TextStyle s = Style(24);
  const TextMetrics oneLine = text.MeasureText(s, para);
  EXPECT_EQ(oneLine.lines, 1);
  // The text stays on one line above because wrap is still off; from here on the same style is
  // reused and only maxWidth changes.
  s.wrap = true;
  s.maxWidth = 300;
  const TextMetrics wide = text.MeasureText(s, para);
  s.maxWidth = 150;
  const TextMetrics narrow = text.MeasureText(s, para);
  EXPECT_GT(wide.lines, 1);
  EXPECT_GT(narrow.lines, wide.lines);
  EXPECT_LE(wide.width, 300);
  EXPECT_LE(narrow.width, 150);
  // s still carries the 150 limit, so this image must agree with the narrow measurement and not
  // with the wide one.
  const Image img = text.RasterText(s, para);
  EXPECT_EQ(img.height, narrow.height);
  EXPECT_GT(img.height, oneLine.height * 3);
}

TEST_F(TextRasterTest, WordLongerThanTheLineIsBrokenNotOverflowed) {
  TextStyle s = Style(24);
  s.wrap = true;
  // The word offers no space to break at, so staying within 60 pixels means splitting between
  // letters, into at least three pieces at this size.
  s.maxWidth = 60;
  const TextMetrics m = text.MeasureText(s, "Supercalifragilistic");
  EXPECT_GE(m.lines, 3);
  EXPECT_LE(m.width, 60);
}

TEST_F(TextRasterTest, NewlinesStartLines) {
  const TextMetrics one = text.MeasureText(Style(24), "a");
  // The last line starts with a tag, which checks that a change of face right after a newline
  // neither loses the line nor adds another.
  const TextMetrics three = text.MeasureText(Style(24), "a\nb\n<b>c</b>");
  EXPECT_EQ(three.lines, 3);
  EXPECT_GT(three.height, one.height * 2);
}

TEST_F(TextRasterTest, OutlineAddsADarkRimAroundTheGlyphs) {
  TextStyle s = Style(40);
  s.colour = {1, 1, 1, 1};
  const Image plain = text.RasterText(s, "LEVEL 7");
  s.outlineWidth = 3;
  s.outlineColour = {0, 0, 0, 1};
  const Image outlined = text.RasterText(s, "LEVEL 7");
  // The outline grows the image on both sides of each axis: a width of 3 adds 3 + 3 = 6 pixels.
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
  EXPECT_GT(CountColour(outlined, {0, 0, 0}), 200);
  EXPECT_GT(CountColour(outlined, {1, 1, 1}), 100);
  // The product is taken before the integer division, so this asks for more than one and a half
  // times the ink; 3 / 2 on its own would be 1.
  EXPECT_GT(InkOf(outlined).count, InkOf(plain).count * 3 / 2);
}

TEST_F(TextRasterTest, ShadowFallsBelowAndRight) {
  TextStyle s = Style(40);
  const Image plain = text.RasterText(s, "I");
  s.shadow = true;
  const Image shadowed = text.RasterText(s, "I");
  // Fatal, because the loop below reads a column beyond the plain ink and relies on the shadow
  // having widened the image.
  ASSERT_GT(shadowed.width, plain.width);
  // Some pixel right of the bar's ink is darkened by the shadow and not in the plain image.
  const Ink ink = InkOf(plain);
  int dark = 0;
  for (int y = ink.y0; y <= ink.y1; ++y) {
    // Coordinates from the plain image are used in the shadowed one, which works only while the
    // shadow extends the image to the right and below and leaves the glyph where it was. Two
    // columns past the last inked one clears the bar's soft edge.
    const std::uint8_t* p = shadowed.Pixel(ink.x1 + 2, y);
    // The alpha limit is far below the one in InkOf so that a translucent shadow counts too; the
    // low red value tells it from the white glyph.
    if (p[3] > 40 && p[0] < 60) ++dark;
  }
  EXPECT_GT(dark, 5);
}

struct AlignCase {
  HAlign h;
  VAlign v;
  // The corner values are not 0 or 1 because the centre of the ink lies half a text size in from
  // the edge: 0.04 of 400 is 16 pixels.
  float fx, fy;  // expected ink centre as a fraction of the box
};

// TextRasterTest brings the rasteriser and its font check, WithParamInterface brings GetParam().
class TextAlignTest : public TextRasterTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheTextInItsBox) {
  TextStyle s = Style(24);
  s.boxWidth = 400;
  s.boxHeight = 200;
  s.hAlign = GetParam().h;
  s.vAlign = GetParam().v;
  const Image img = text.RasterText(s, "Hi");
  ASSERT_EQ(img.width, 400);
  ASSERT_EQ(img.height, 200);
  const Ink ink = InkOf(img);
  ASSERT_TRUE(ink.Any());
  // In pixels the tolerances are 24 across and 20 down, well short of the distance between
  // neighbouring alignments, so a wrong one still fails.
  EXPECT_NEAR(ink.CentreX() / 400.0f, GetParam().fx, 0.06f);
  EXPECT_NEAR(ink.CentreY() / 200.0f, GetParam().fy, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Grid, TextAlignTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0.04f, 0.07f},
                                           AlignCase{HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 0.96f, 0.93f},
                                           AlignCase{HAlign::Right, VAlign::Top, 0.96f, 0.07f},
                                           AlignCase{HAlign::Left, VAlign::Bottom, 0.04f, 0.93f}));

TEST_F(TextRasterTest, CentredLinesShareACentre) {
  TextStyle s = Style(24);
  s.hAlign = HAlign::Center;
  const Image img = text.RasterText(s, "WWWWWWWW\nii");
  // The short second line's ink sits in the middle of the block.
  Image second = img;
  // Two lines share the height, so the second begins near the middle; 2 more rows clear what the
  // first line may leave at the boundary.
  const int lineTop = img.height / 2 + 2;
  // Each pixel has four bytes, and zeroing them clears the alpha as well, so InkOf passes over the
  // wide first line and measures only the short second one.
  for (int y = 0; y < lineTop; ++y) std::fill_n(second.Pixel(0, y), img.width * 4, 0);
  const Ink ink = InkOf(second);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR(ink.CentreX(), img.width / 2.0f, 2.0f);
}

TEST_F(TextRasterTest, StrayMarkupIsDrawnNotSwallowed) {
  const int plain = text.MeasureText(Style(24), "a b").width;
  // Rejected tags are drawn as ordinary characters and so add width; had they been dropped, the
  // result would be about as wide as the plain text.
  EXPECT_GT(text.MeasureText(Style(24), "a <i> b").width, plain);
  EXPECT_GT(text.MeasureText(Style(24), "a <color=#zz> b").width, plain);
  EXPECT_TRUE(InkOf(text.RasterText(Style(24), "<b>unclosed <color=#FF0000>tags")).Any());
}

TEST_F(TextRasterTest, EmptyTextIsAnEmptyImage) {
  EXPECT_TRUE(text.RasterText(Style(24), "").Empty());
  // Markup alone leaves no run to draw, so it must end in the same empty image as the empty
  // string.
  EXPECT_TRUE(text.RasterText(Style(24), "<b></b>").Empty());
  EXPECT_EQ(text.MeasureText(Style(24), "").lines, 0);
}

TEST_F(TextRasterTest, GlyphIsCentredAndFillsMostOfItsSquare) {
  // The letters differ in where their ink lies: g hangs below the baseline and U+00D6 carries dots
  // above the capital. Centring by baseline or advance instead of by ink would push some of them
  // off the middle.
  for (char32_t c : {U'A', U'W', U'g', U'\u00D6'}) {
    const Image img = text.RasterGlyph(c, 128, {0.2f, 0.3f, 0.9f, 1.0f});
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.height, 128);
    const Ink ink = InkOf(img);
    ASSERT_TRUE(ink.Any()) << static_cast<unsigned>(c);
    EXPECT_NEAR(ink.CentreX(), 64.0f, 2.0f) << static_cast<unsigned>(c);
    EXPECT_NEAR(ink.CentreY(), 64.0f, 2.0f) << static_cast<unsigned>(c);
    // The longer side of the ink, with + 1 because both bounds are inclusive. For a 128 square the
    // limits below work out to at least 71 and at most 111 pixels.
    const int extent = std::max(ink.x1 - ink.x0, ink.y1 - ink.y0) + 1;
    EXPECT_GE(extent, 128 * 0.55f) << static_cast<unsigned>(c);
    EXPECT_LE(extent, 128 * 0.86f + 1) << static_cast<unsigned>(c);
    EXPECT_GT(CountColour(img, {0.2f, 0.3f, 0.9f}), 500);
  }
}

TEST_F(TextRasterTest, MissingGlyphGivesAClearSquareAndALogLine) {
  const std::size_t before = LogLineCount();
  // U+E000 is the first code point of the Unicode private use area, which has no standard
  // character; the test depends on the font having no glyph for it.
  const Image img = text.RasterGlyph(U'\uE000', 64, glm::vec4(1.0f));
  EXPECT_EQ(img.width, 64);
  EXPECT_FALSE(InkOf(img).Any());
  const auto lines = LogLines(before);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("U+E000") != std::string::npos; }));
}

TEST(TextRasterLifetime, SeveralRasterisersCanComeAndGo) {
  // Held by pointer so that it can be destroyed while the second, created later, is still alive.
  auto first = std::make_unique<TextRaster>();
  TextRaster second;
  ASSERT_TRUE(first->Ok());
  first.reset();  // must not shut SDL_ttf down under the second one
  EXPECT_TRUE(InkOf(second.RasterText(Style(24), "still here")).Any());
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// Best fit: a title too wide for its box comes out on one line inside it, as large as fits; a
// text that fits keeps its size; the floor holds even when nothing fits.
TEST_F(TextRasterTest, BestFitShrinksATooWideTitleIntoItsBoxAndNoFurther) {
  const std::string title = "NOT ENOUGH COINS";
  ASSERT_GT(text.MeasureText(Style(62), title).width, 330) << "the fixture must overflow its box";
  TextStyle fit = Style(62);
  fit.boxWidth = 330;
  fit.boxHeight = 90;
  fit.hAlign = HAlign::Center;
  fit.vAlign = VAlign::Middle;
  // A minimum above zero is what turns fitting on; the copy with 0 further down serves as the
  // unfitted comparison.
  fit.minFontSize = 12;
  const Ink fitted = InkOf(text.RasterText(fit, title));
  ASSERT_TRUE(fitted.Any());
  // Ink in the outermost column could mean a letter cut by the box, so both edge columns must stay
  // free.
  EXPECT_GT(fitted.x0, 0) << "not cut at the left edge";
  EXPECT_LT(fitted.x1, fit.boxWidth - 1) << "nor at the right";
  // 330 * 85 / 100 is 280, so shrinking well past the largest size that fits fails here.
  EXPECT_GT(fitted.x1 - fitted.x0, fit.boxWidth * 85 / 100) << "no smaller than it must be";
  // The height of a capital at size 30 serves twice: as the measure for a single line, and as the
  // smallest height allowed at a floor of 30.
  const Ink oneLine = InkOf(text.RasterText(Style(30), "N"));
  EXPECT_LT(fitted.y1 - fitted.y0, 2 * (oneLine.y1 - oneLine.y0)) << "on one line";

  TextStyle plain = fit;
  plain.minFontSize = 0;
  EXPECT_EQ(InkOf(text.RasterText(fit, "OK")).y1 - InkOf(text.RasterText(fit, "OK")).y0,
            InkOf(text.RasterText(plain, "OK")).y1 - InkOf(text.RasterText(plain, "OK")).y0)
      << "a text that fits keeps its size";

  TextStyle floor = fit;
  floor.boxWidth = 20;
  floor.minFontSize = 30;
  const Ink floored = InkOf(text.RasterText(floor, title));
  // The 2 pixels allow for rounding. A box 20 wide cannot hold the title at size 30, so the text
  // must overflow rather than shrink further.
  EXPECT_GE(floored.y1 - floored.y0 + 2, oneLine.y1 - oneLine.y0) << "never below the floor";
}

}  // namespace
}  // namespace wh

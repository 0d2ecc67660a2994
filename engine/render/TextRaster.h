// Text to images with SDL2_ttf: UI labels (rich-text subset, wrapping, outline, shadow) and
// single big glyphs for the faces of the letter blocks. The output is a straight-alpha Image
// that the renderer uploads; no window or GL context is needed.
//
// One TextRaster owns its SDL_ttf initialisation (SDL_ttf counts TTF_Init calls, so several
// rasterisers, e.g. one per test, can live at once) and its open fonts, kept per
// (file, pixel size, outline).
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/FontLocator.h"
#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace wh {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  int fontSize = 32;             // pixels per em
  glm::vec4 colour{1.0f};        // straight RGBA; <color> overrides the RGB part
  HAlign hAlign = HAlign::Left;  // lines inside the text block (and the block in a box)
  VAlign vAlign = VAlign::Top;   // the block inside a box; needs boxHeight
  bool wrap = false;             // break lines at spaces to stay within maxWidth
  int maxWidth = 0;              // pixels; 0 = no limit
  float outlineWidth = 0.0f;     // pixels of dark rim around the glyphs; 0 = none
  glm::vec4 outlineColour{0.1f, 0.08f, 0.2f, 0.9f};
  bool shadow = false;       // a soft dark copy a little below and right
  int boxWidth = 0;          // > 0: the image is this wide and the text aligned in it
  int boxHeight = 0;         // > 0: the image is this tall and the text aligned in it
  float lineSpacing = 1.0f;  // times the font's line height
  int minFontSize = 0;       // > 0: shrink the font, not below this, until the text fits the box
};

struct TextMetrics {
  int width = 0;  // the image RasterText would return
  int height = 0;
  int lines = 0;
};

class TextRaster {
 public:
  explicit TextRaster(FontFiles fonts = FontLocator::Default());
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // False when SDL_ttf could not start or the regular font does not open; every call then
  // returns empty images (and says why once in the log).
  bool Ok() const { return ok_; }

  Image RasterText(const TextStyle& style, std::string_view text);
  TextMetrics MeasureText(const TextStyle& style, std::string_view text);

  // One glyph in the bold face, centred by its ink on a pixelSize square and scaled to fill most
  // of it. A character the font lacks gives a transparent square and a log line.
  Image RasterGlyph(char32_t c, int pixelSize, glm::vec4 colour);

 private:
  struct Layout;
  TTF_Font* Font(bool bold, int size, int outline);
  Layout Arrange(const TextStyle& style, std::string_view text);
  // The style at the largest font size, from its own down to minFontSize, whose text fits the box.
  TextStyle Fitted(const TextStyle& style, std::string_view text);

  FontFiles files_;
  bool ttfStarted_ = false;
  bool ok_ = false;
  std::mutex mutex_;
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
};

}  // namespace wh

/*
 * Turns styled rich text into RGBA images, and single characters into square icons, on the CPU
 * with SDL_ttf. MeasureText and RasterText take the same route, Fitted to settle the font size and
 * then Arrange to wrap and position, so the measured size is the size drawn. Fonts opened on the
 * way are kept in fonts_ until destruction. The three public drawing and measuring calls lock
 * mutex_; the helpers Font, Arrange and Fitted take no lock themselves. Ink is held as float
 * coverage and blended with premultiplied alpha, and ToImage converts the result to 8-bit straight
 * alpha at the end.
 */
#include "engine/render/TextRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace wh {

namespace {

// A stretch of text in one style. x counts pixels from the left edge of its own line and is filled
// in only when the piece is placed.
struct Piece {
  std::string text;
  bool bold = false;
  glm::vec3 colour{1.0f};
  int x = 0;
  int width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
};

// Word, run of spaces, or line break, in one style.
struct Token {
  enum Kind { Word, Space, Break } kind;
  Piece piece;
};

// Bytes in the UTF-8 sequence that starts with this lead byte: 0xE2 shifted right by 4 is 0xE, so
// it opens a sequence of 3.
std::size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // stray continuation or invalid byte: step over it alone
}

// Coverage of a rendered SDL_ttf surface (white glyphs, alpha = ink), one float per pixel.
struct Coverage {
  int w = 0, h = 0;
  std::vector<float> a;
};

// Takes ownership of the surface and frees it on every path. A null surface or a failed conversion
// gives an empty coverage of 0 x 0, which the drawing loops pass over.
Coverage ReadCoverage(SDL_Surface* surface) {
  Coverage c;
  if (surface == nullptr) return c;
  SDL_Surface* s = surface;
  // In ARGB8888 alpha is the top byte of the 32-bit pixel, which the shift by 24 below relies on.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
    s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (s != nullptr) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    c.w = s->w;
    c.h = s->h;
    c.a.resize(static_cast<std::size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y) {
      // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < c.w; ++x)
        c.a[static_cast<std::size_t>(y) * c.w + x] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (s != surface) SDL_FreeSurface(s);
  }
  SDL_FreeSurface(surface);
  return c;
}

Coverage RenderCoverage(TTF_Font* font, const std::string& text) {
  if (font == nullptr || text.empty()) return {};
  return ReadCoverage(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
}

// Null fonts, empty text and SDL_ttf errors all measure 0, so such a piece takes up no room on its
// line.
int MeasureWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// A single-channel layer the size of the output.
struct Mask {
  int w, h;
  std::vector<float> a;
  Mask(int width, int height) : w(width), h(height), a(static_cast<std::size_t>(width) * height, 0.0f) {}
  // Keeps the larger coverage instead of adding: where the rims of neighbouring pieces overlap,
  // the value stays within 1 and a translucent outline shows no darker seam. The offsets may be
  // negative; whatever falls outside the mask is clipped.
  void Max(const Coverage& c, int ox, int oy) {
    for (int y = 0; y < c.h; ++y) {
      const int ty = oy + y;
      if (ty < 0 || ty >= h) continue;
      for (int x = 0; x < c.w; ++x) {
        const int tx = ox + x;
        if (tx < 0 || tx >= w) continue;
        float& d = a[static_cast<std::size_t>(ty) * w + tx];
        d = std::max(d, c.a[static_cast<std::size_t>(y) * c.w + x]);
      }
    }
  }
};

void Over(std::vector<glm::vec4>& dst, std::size_t i, glm::vec3 colour, float alpha) {
  dst[i] = glm::vec4(colour * alpha, alpha) + dst[i] * (1.0f - alpha);
}

Image ToImage(const std::vector<glm::vec4>& px, int w, int h) {
  Image img = Image::Blank(w, h);
  for (std::size_t i = 0; i < px.size(); ++i) {
    const glm::vec4 c = px[i];
    // Near-zero alpha would blow up the division below, so these pixels stay as Image::Blank made
    // them.
    if (c.a <= 1e-6f) continue;
    const glm::vec3 s = glm::clamp(glm::vec3(c) / c.a, 0.0f, 1.0f);
    std::uint8_t* o = img.rgba.data() + i * 4;
    o[0] = static_cast<std::uint8_t>(s.r * 255.0f + 0.5f);
    o[1] = static_cast<std::uint8_t>(s.g * 255.0f + 0.5f);
    o[2] = static_cast<std::uint8_t>(s.b * 255.0f + 0.5f);
    o[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return img;
}

}  // namespace

// The outcome of Arrange, in pixels. contentW and contentH cover the text alone, imageW and imageH
// the whole picture, and the origin is where the text's top left corner lies in it, already moved
// in by the outline's pad.
struct TextRaster::Layout {
  std::vector<Line> lines;
  int contentW = 0, contentH = 0;
  int lineSkip = 0;
  int pad = 0, outline = 0, shadow = 0;
  int imageW = 0, imageH = 0;
  int originX = 0, originY = 0;
};

TextRaster::TextRaster(FontFiles fonts) : files_(std::move(fonts)) {
  if (TTF_Init() != 0) {
    Log(std::string("TextRaster: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  // Remembered so that the destructor calls TTF_Quit only to balance an initialisation that
  // succeeded.
  ttfStarted_ = true;
  if (files_.regular.empty()) {
    Log("TextRaster: no font file; text will be empty");
    return;
  }
  // Opening one size up front shows whether the regular file is usable at all; the font stays in
  // the cache.
  ok_ = Font(false, 16, 0) != nullptr;
}

TextRaster::~TextRaster() {
  // Fonts have to be closed before TTF_Quit shuts the library down. Entries for failed opens are
  // null.
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

// Returns a font owned by the cache, or null, so callers must not close it. The outline is part of
// the key because TTF_SetFontOutline changes the font object itself: plain and outlined text of
// one size need separate handles.
TTF_Font* TextRaster::Font(bool bold, int size, int outline) {
  size = std::clamp(size, 1, 1024);
  const auto key = std::make_tuple(bold, size, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Without a bold file, the regular one is opened again and SDL_ttf thickens its glyphs.
  const bool synthetic = bold && files_.bold.empty();
  const std::filesystem::path& file = (bold && !synthetic) ? files_.bold : files_.regular;
  TTF_Font* font = nullptr;
  if (ttfStarted_ && !file.empty()) {
    font = TTF_OpenFont(file.string().c_str(), size);
    if (font == nullptr) {
      Log("TextRaster: cannot open font " + file.string() + " at " + std::to_string(size) +
          " px: " + TTF_GetError());
    } else {
      if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
  }
  fonts_[key] = font;  // a failure is remembered too, so it is logged once
  return font;
}

// Splits the parsed runs into word, space and break tokens, fills lines greedily, then derives the
// image size and origin. Without a regular font the layout has no lines and zero size.
TextRaster::Layout TextRaster::Arrange(const TextStyle& style, std::string_view text) {
  Layout lay;
  TTF_Font* regular = Font(false, style.fontSize, 0);
  if (regular == nullptr) return lay;
  const glm::vec3 baseColour(style.colour);

  std::vector<Token> tokens;
  for (const TextRun& run : ParseRichText(text)) {
    const glm::vec3 colour = run.colour.value_or(baseColour);
    const std::string& s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == '\n') {
        tokens.push_back({Token::Break, {}});
        ++i;
        continue;
      }
      // Carriage returns are dropped, so "\r\n" counts as one break.
      if (c == '\r') {
        ++i;
        continue;
      }
      const bool space = c == ' ' || c == '\t';
      std::string chunk;
      while (i < s.size() && s[i] != '\n' && s[i] != '\r' && ((s[i] == ' ' || s[i] == '\t') == space)) {
        if (s[i] == '\t') {
          chunk += "    ";
        } else {
          chunk += s[i];
        }
        ++i;
      }
      Piece p{chunk, run.bold, colour, 0, 0};
      p.width = MeasureWidth(Font(run.bold, style.fontSize, 0), p.text);
      tokens.push_back({space ? Token::Space : Token::Word, std::move(p)});
    }
  }

  // A limit of 0 means no wrapping: only explicit breaks then start a new line.
  const int limit = (style.wrap && style.maxWidth > 0) ? style.maxWidth : 0;
  // The first line exists from the start because place and the width tests below use lines.back().
  lay.lines.emplace_back();
  std::vector<Piece> pending;  // spaces waiting for the next word on this line
  auto place = [&](Piece p) {
    Line& line = lay.lines.back();
    p.x = line.width;
    line.width += p.width;
    line.pieces.push_back(std::move(p));
  };
  for (std::size_t t = 0; t < tokens.size();) {
    if (tokens[t].kind == Token::Break) {
      lay.lines.emplace_back();
      // Spaces before a break are discarded, so they neither widen the line nor shift centred or
      // right-aligned text.
      pending.clear();
      ++t;
      continue;
    }
    if (tokens[t].kind == Token::Space) {
      pending.push_back(tokens[t].piece);
      ++t;
      continue;
    }
    // A word may be several pieces when its style changes mid-word.
    std::size_t end = t;
    // The widths of all adjoining word tokens are summed, so a word that is partly bold wraps as a
    // whole.
    int wordW = 0, spaceW = 0;
    while (end < tokens.size() && tokens[end].kind == Token::Word) wordW += tokens[end++].piece.width;
    for (const Piece& p : pending) spaceW += p.width;
    // With a limit of 100, a line at 70, a space of 5 and a word of 30 make 105, so the word
    // starts a new line and the space is dropped. The width > 0 test keeps an over-long word from
    // leaving an empty line above it.
    if (limit > 0 && lay.lines.back().width > 0 && lay.lines.back().width + spaceW + wordW > limit) {
      lay.lines.emplace_back();
    } else {
      for (Piece& p : pending) place(std::move(p));
    }
    pending.clear();
    for (; t < end; ++t) {
      Piece& p = tokens[t].piece;
      if (limit <= 0 || lay.lines.back().width + p.width <= limit) {
        place(std::move(p));
        continue;
      }
      // Longer than a line: break between code points.
      TTF_Font* font = Font(p.bold, style.fontSize, 0);
      std::size_t i = 0;
      while (i < p.text.size()) {
        std::string chunk;
        std::size_t j = i;
        while (j < p.text.size()) {
          // The minimum keeps a sequence cut off at the end of the text from reaching past it.
          const std::size_t n =
              std::min(CodepointLength(static_cast<unsigned char>(p.text[j])), p.text.size() - j);
          const std::string next = chunk + p.text.substr(j, n);
          // An empty line accepts its first code point even when that alone exceeds the limit;
          // otherwise a very narrow limit would loop forever.
          if (!chunk.empty() || lay.lines.back().width > 0) {
            if (lay.lines.back().width + MeasureWidth(font, next) > limit) break;
          }
          chunk = next;
          j += n;
        }
        // Nothing fitted behind what the line already holds, so the same text is tried again on a
        // fresh line, where at least one code point is taken.
        if (chunk.empty()) {
          lay.lines.emplace_back();
          continue;
        }
        Piece part = p;
        part.text = chunk;
        part.width = MeasureWidth(font, chunk);
        place(std::move(part));
        i = j;
        // The line of the last chunk stays open, so following text can continue on it.
        if (i < p.text.size()) lay.lines.emplace_back();
      }
    }
  }

  for (const Line& l : lay.lines) lay.contentW = std::max(lay.contentW, l.width);
  const int n = static_cast<int>(lay.lines.size());
  lay.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(regular) * style.lineSpacing)));
  // Only the gaps between lines use the skip; the last line counts in full. Three lines with skip
  // 20 and height 24 make 2 * 20 + 24 = 64.
  lay.contentH = (n - 1) * lay.lineSkip + TTF_FontHeight(regular);
  // Spaces are placed only ahead of a word, so text of nothing but spaces has no width and gets an
  // empty block.
  const bool blank = lay.contentW == 0;
  lay.outline =
      style.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
  lay.pad = lay.outline;
  // The offset is 6% of the font size, at least one pixel: size 32 gives 1.92, rounded to 2.
  lay.shadow = style.shadow ? std::max(1, static_cast<int>(std::lround(style.fontSize * 0.06f))) : 0;
  // The outline needs room on both sides, the shadow only to the right and below.
  const int blockW = blank ? 0 : lay.contentW + 2 * lay.pad + lay.shadow;
  const int blockH = blank ? 0 : lay.contentH + 2 * lay.pad + lay.shadow;
  lay.imageW = style.boxWidth > 0 ? style.boxWidth : blockW;
  lay.imageH = style.boxHeight > 0 ? style.boxHeight : blockH;
  // The alignment enums are used as numbers here: 0 keeps the start, 1 the middle, anything else
  // the end. The free space is negative when the block is larger than its box, and the overflow is
  // clipped when drawing.
  auto offset = [](int free, int where) { return where == 0 ? 0 : where == 1 ? free / 2 : free; };
  lay.originX = offset(lay.imageW - blockW, static_cast<int>(style.hAlign)) + lay.pad;
  lay.originY = offset(lay.imageH - blockH, static_cast<int>(style.vAlign)) + lay.pad;
  return lay;
}

// Shrinks the font until the block fits the box, and acts only when a minimum size and at least
// one box side are set. At the minimum it stops even if the text is still too large.
TextStyle TextRaster::Fitted(const TextStyle& style, std::string_view text) {
  TextStyle fit = style;
  if (style.minFontSize <= 0 || (style.boxWidth <= 0 && style.boxHeight <= 0)) return fit;
  // Wrapping changes with the size, so the text is arranged anew for each try. The size falls by
  // about 5%, such as 100, 95, 90, and by at least 1, so the loop ends.
  while (fit.fontSize > style.minFontSize) {
    const Layout lay = Arrange(fit, text);
    // The block is computed again here because imageW and imageH equal the box whenever one is set
    // and would seem to fit.
    const int blockW = lay.contentW + 2 * lay.pad + lay.shadow, blockH = lay.contentH + 2 * lay.pad + lay.shadow;
    if ((style.boxWidth <= 0 || blockW <= style.boxWidth) && (style.boxHeight <= 0 || blockH <= style.boxHeight))
      break;
    // Small steps: a title should lose no more size than it must.
    fit.fontSize = std::max(style.minFontSize, std::min(fit.fontSize - 1, fit.fontSize * 19 / 20));
    // Scaled from the requested style, not from the last step, so rounding does not build up: an
    // outline of 4 at size 40 becomes 3 at size 30.
    if (fit.outlineWidth > 0.0f)
      fit.outlineWidth = std::max(1.0f, style.outlineWidth * static_cast<float>(fit.fontSize) /
                                            static_cast<float>(style.fontSize));
  }
  return fit;
}

TextMetrics TextRaster::MeasureText(const TextStyle& requested, std::string_view text) {
  std::lock_guard lock(mutex_);
  const TextStyle style = Fitted(requested, text);
  const Layout lay = Arrange(style, text);
  return {lay.imageW, lay.imageH, lay.contentW == 0 ? 0 : static_cast<int>(lay.lines.size())};
}

Image TextRaster::RasterText(const TextStyle& requested, std::string_view text) {
  std::lock_guard lock(mutex_);
  const TextStyle style = Fitted(requested, text);
  const Layout lay = Arrange(style, text);
  if (lay.imageW <= 0 || lay.imageH <= 0) return {};
  const int W = lay.imageW, H = lay.imageH;
  const int regularAscent = TTF_FontAscent(Font(false, style.fontSize, 0));
  // A mask for an unused effect has no pixels, so it may be indexed only behind the same test on
  // lay.shadow or lay.outline.
  Mask shadow(lay.shadow > 0 ? W : 0, lay.shadow > 0 ? H : 0),
      outline(lay.outline > 0 ? W : 0, lay.outline > 0 ? H : 0);
  // Fill, outline and shadow are gathered apart over the whole text, so the outline of one piece
  // cannot cover the ink of its neighbour.
  std::vector<glm::vec4> fill(static_cast<std::size_t>(W) * H, glm::vec4(0.0f));
  const float alpha = std::clamp(style.colour.a, 0.0f, 1.0f);

  for (std::size_t li = 0; li < lay.lines.size(); ++li) {
    const Line& line = lay.lines[li];
    const int free = lay.contentW - line.width;
    const int lineX = style.hAlign == HAlign::Left ? 0 : style.hAlign == HAlign::Center ? free / 2 : free;
    for (const Piece& p : line.pieces) {
      // A piece of spaces has no ink, and its width is already in the x of the pieces after it.
      if (p.text.find_first_not_of(' ') == std::string::npos) continue;
      TTF_Font* font = Font(p.bold, style.fontSize, 0);
      const int x0 = lay.originX + lineX + p.x;
      // Lines up baselines of different fonts: with a regular ascent of 20 and a bold one of 22,
      // the bold piece starts 2 pixels higher.
      const int y0 =
          lay.originY + static_cast<int>(li) * lay.lineSkip + (regularAscent - TTF_FontAscent(font));
      const Coverage ink = RenderCoverage(font, p.text);
      for (int y = 0; y < ink.h; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= H) continue;
        for (int x = 0; x < ink.w; ++x) {
          const int tx = x0 + x;
          const float a = ink.a[static_cast<std::size_t>(y) * ink.w + x] * alpha;
          if (tx < 0 || tx >= W || a <= 0.0f) continue;
          Over(fill, static_cast<std::size_t>(ty) * W + tx, p.colour, a);
        }
      }
      if (lay.outline > 0) {
        const Coverage rim = RenderCoverage(Font(p.bold, style.fontSize, lay.outline), p.text);
        // SDL_ttf grows an outlined rendering by the outline width on every side, so it is moved
        // back by that much to sit evenly around the ink.
        outline.Max(rim, x0 - lay.outline, y0 - lay.outline);
        if (lay.shadow > 0) shadow.Max(rim, x0 - lay.outline + lay.shadow, y0 - lay.outline + lay.shadow);
      } else if (lay.shadow > 0) {
        shadow.Max(ink, x0 + lay.shadow, y0 + lay.shadow);
      }
    }
  }

  std::vector<glm::vec4> out(fill.size(), glm::vec4(0.0f));
  if (lay.shadow > 0) {
    // A 3x3 box blur keeps the shadow soft without another font pass.
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        float sum = 0.0f;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            // Clamping repeats the border pixels, so the sum has nine samples at the edges too.
            const int sx = std::clamp(x + dx, 0, W - 1), sy = std::clamp(y + dy, 0, H - 1);
            sum += shadow.a[static_cast<std::size_t>(sy) * W + sx];
          }
        }
        // Half strength: a fully covered neighbourhood gives black at 0.5 times the text's alpha,
        // and a single covered pixel about 0.06.
        const float a = sum / 9.0f * 0.5f * alpha;
        if (a > 0.0f) Over(out, static_cast<std::size_t>(y) * W + x, glm::vec3(0.0f), a);
      }
    }
  }
  if (lay.outline > 0) {
    const float oa = std::clamp(style.outlineColour.a, 0.0f, 1.0f) * alpha;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (outline.a[i] > 0.0f) Over(out, i, glm::vec3(style.outlineColour), outline.a[i] * oa);
    }
  }
  // The fill goes on last, over outline and shadow. It is premultiplied already, so it is added
  // without scaling by its alpha again.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const glm::vec4 f = fill[i];
    out[i] = f + out[i] * (1.0f - f.a);
  }
  return ToImage(out, W, H);
}

// Draws one character centred in a square of pixelSize. The image has that size even when the font
// or the glyph is missing; it is then left blank.
Image TextRaster::RasterGlyph(char32_t c, int pixelSize, glm::vec4 colour) {
  std::lock_guard lock(mutex_);
  pixelSize = std::clamp(pixelSize, 1, 2048);
  Image img = Image::Blank(pixelSize, pixelSize);
  int fontSize = std::max(1, static_cast<int>(std::lround(pixelSize * 0.78f)));
  TTF_Font* font = Font(true, fontSize, 0);
  if (font == nullptr) return img;
  if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    Log(std::string("TextRaster: the font has no glyph for ") + code);
    return img;
  }
  struct Ink {
    Coverage cov;
    int x0, y0, x1, y1;  // ink bounds, x1/y1 exclusive
  };
  auto render = [&](TTF_Font* f) {
    Ink ink{ReadCoverage(TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255})),
            0, 0, 0, 0};
    // The bounds start inverted, minimum at the far edge and maximum at 0, so a glyph without ink
    // keeps x1 <= x0 and is caught further down.
    ink.x0 = ink.cov.w;
    ink.y0 = ink.cov.h;
    for (int y = 0; y < ink.cov.h; ++y) {
      for (int x = 0; x < ink.cov.w; ++x) {
        // Very faint edge pixels do not count towards the bounds, though they are still drawn.
        if (ink.cov.a[static_cast<std::size_t>(y) * ink.cov.w + x] <= 0.02f) continue;
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x + 1);
        ink.y1 = std::max(ink.y1, y + 1);
      }
    }
    return ink;
  };
  Ink ink = render(font);
  // Wide letters (W, M) would touch the edges at the common size: shrink those to fit.
  const float room = pixelSize * 0.84f;
  const int extent = std::max(ink.x1 - ink.x0, ink.y1 - ink.y0);
  if (extent > room) {
    // For a square of 100 the room is 84; ink 90 wide at font size 78 leads to 78 * 84 / 90 =
    // 72.8, cut to 72.
    fontSize = std::max(1, static_cast<int>(fontSize * room / extent));
    // If the smaller size cannot be opened, the larger rendering stays in use and is clipped at
    // the square's edges.
    if (TTF_Font* smaller = Font(true, fontSize, 0)) ink = render(smaller);
  }
  if (ink.x1 <= ink.x0 || ink.y1 <= ink.y0) return img;  // a space or other ink-less glyph
  // Centres the visible ink, not the glyph's surface: ink from 10 to 50 in a square of 100 gets an
  // offset of 30 - 10 = 20 and lands at 30 to 70.
  const int ox = (pixelSize - (ink.x1 - ink.x0)) / 2 - ink.x0;
  const int oy = (pixelSize - (ink.y1 - ink.y0)) / 2 - ink.y0;
  const glm::vec3 rgb = glm::clamp(glm::vec3(colour), 0.0f, 1.0f);
  for (int y = 0; y < ink.cov.h; ++y) {
    const int ty = y + oy;
    if (ty < 0 || ty >= pixelSize) continue;
    for (int x = 0; x < ink.cov.w; ++x) {
      const int tx = x + ox;
      const float a =
          ink.cov.a[static_cast<std::size_t>(y) * ink.cov.w + x] * std::clamp(colour.a, 0.0f, 1.0f);
      if (tx < 0 || tx >= pixelSize || a <= 0.0f) continue;
      // Each target pixel is written at most once onto a blank image, so the colour is stored
      // directly with straight alpha and needs no blending.
      std::uint8_t* o = img.Pixel(tx, ty);
      o[0] = static_cast<std::uint8_t>(rgb.r * 255.0f + 0.5f);
      o[1] = static_cast<std::uint8_t>(rgb.g * 255.0f + 0.5f);
      o[2] = static_cast<std::uint8_t>(rgb.b * 255.0f + 0.5f);
      o[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return img;
}

}  // namespace wh

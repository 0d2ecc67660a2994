/*
 * Draws a grey star and a gold star once at the same size and derives the frames from copies of
 * them. Fill frames take whole pixel rows from the gold star. Glint frames lighten the gold star
 * in place.
 */
#include "game/content/RatingPainter.h"

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>

#include "game/content/SpriteFactory.h"

namespace {
constexpr glm::vec4 kUnlit{0.72f, 0.74f, 0.80f, 1.0f};
constexpr float kGlintWidth = 0.16f, kGlintGain = 0.55f;
}  // namespace

std::vector<wh::Image> RatingPainter::Frames(int size) {
  const wh::Image unlit = SpriteFactory::Star(size, kUnlit);
  const wh::Image lit = SpriteFactory::Star(size);
  std::vector<wh::Image> out;
  out.reserve(kFillFrames + kGlintFrames);
  // Filling: rows below the level are gold.
  for (int f = 0; f < kFillFrames; ++f) {
    wh::Image img = unlit;
    // First gold row, counted from the top: at size 100 it is 93 for frame 0 and 0 for frame 13,
    // so the last fill frame is all gold.
    const int level = size - (size * (f + 1)) / kFillFrames;
    for (int y = std::max(level, 0); y < size; ++y)
      std::copy_n(lit.Pixel(0, y), static_cast<std::size_t>(size) * 4, img.Pixel(0, y));
    out.push_back(std::move(img));
  }
  // The glint: a diagonal band of light that crosses the star from the lower left.
  for (int f = 0; f < kGlintFrames - 1; ++f) {
    wh::Image img = lit;
    const float centre = -kGlintWidth + (2.0f + 2.0f * kGlintWidth) * static_cast<float>(f) / (kGlintFrames - 1);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float d = (static_cast<float>(x) + static_cast<float>(size - y)) / static_cast<float>(size);
        const float k = 1.0f - std::min(std::abs(d - centre) / kGlintWidth, 1.0f);
        if (k <= 0.0f) continue;
        std::uint8_t* p = img.Pixel(x, y);
        // Only the colour channels are lightened; alpha stays, so the band does not show in the
        // clear surround.
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<std::uint8_t>(std::min(255.0f, p[c] + (255.0f - p[c]) * kGlintGain * k));
      }
    out.push_back(std::move(img));
  }
  out.push_back(lit);  // the full star, the glint gone
  return out;
}

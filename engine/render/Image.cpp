/*
 * Saves an in-memory RGBA image as a PNG and alpha-blends one image onto another in place, both
 * working directly on the tightly packed pixel bytes.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace wh {

bool SavePng(const Image& image, const std::filesystem::path& file) {
  // The buffer length is checked too, since the PNG writer reads height rows of width * 4 bytes.
  if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log("SavePng: nothing to write to " + file.string() + " (empty image)");
    return false;
  }
  const int ok =
      stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  if (ok == 0) {
    Log("SavePng: could not write " + file.string());
    return false;
  }
  return true;
}

void BlitOver(Image& dst, const Image& src, int x, int y) {
  // With x = -3, px starts at 0 and reads source column 3; without overlap the loops never run.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const std::uint8_t* s = src.Pixel(px - x, py - y);
      std::uint8_t* d = dst.Pixel(px, py);
      const float sa = s[3] / 255.0f;
      // Besides leaving the destination untouched, this keeps oa above zero for the division
      // below.
      if (sa <= 0.0f) continue;
      const float da = d[3] / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      for (int c = 0; c < 3; ++c) {
        // Red 255 at alpha 128 over opaque black gives 128.
        const float v = (s[c] * sa + d[c] * da * (1.0f - sa)) / oa;
        d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      }
      d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
}

}  // namespace wh

#include "engine/render/SdfCanvas.h"

namespace wh {

SdfCanvas::SdfCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f)) {}

Image SdfCanvas::ToImage() const {
  Image img = Image::Blank(width_, height_);
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const glm::vec4 c = px_[i];
    std::uint8_t* o = img.rgba.data() + i * 4;
    if (c.a <= 1e-6f) continue;
    const glm::vec3 straight = glm::clamp(glm::vec3(c) / c.a, 0.0f, 1.0f);
    o[0] = static_cast<std::uint8_t>(straight.r * 255.0f + 0.5f);
    o[1] = static_cast<std::uint8_t>(straight.g * 255.0f + 0.5f);
    o[2] = static_cast<std::uint8_t>(straight.b * 255.0f + 0.5f);
    o[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  BleedEdgeColour(img);
  return img;
}

// Straight-alpha textures are filtered before blending, so the colour of a transparent texel
// next to the shape leaks into the edge. Giving those texels their neighbour's colour (alpha
// stays 0) keeps edges from turning dark when the sprite is scaled.
void SdfCanvas::BleedEdgeColour(Image& img) {
  const Image src = img;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (src.Pixel(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
          const std::uint8_t* q = src.Pixel(nx, ny);
          if (q[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += q[c];
          ++n;
        }
      }
      if (n == 0) continue;
      std::uint8_t* o = img.Pixel(x, y);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
}

}  // namespace wh

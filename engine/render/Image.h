// A CPU-side RGBA8 image with straight (not premultiplied) alpha: what the sprite and text
// rasterisers produce and the renderer uploads as a texture. Rows run top to bottom.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace wh {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // A fully transparent image of the given size (negative sizes are taken as 0).
  static Image Blank(int w, int h) {
    Image img;
    img.width = w > 0 ? w : 0;
    img.height = h > 0 ? h : 0;
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    return img;
  }

  bool Empty() const { return width <= 0 || height <= 0; }

  // Caller keeps x, y inside the image.
  std::uint8_t* Pixel(int x, int y) {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
  }
  const std::uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
  }
};

// Writes the image as a PNG (for tests, icon sheets and screenshots). Returns false, after a log
// line naming the file, when the image is empty or the file cannot be written.
bool SavePng(const Image& image, const std::filesystem::path& file);

// Draws `src` over `dst` with its top-left corner at (x, y), clipped to `dst`. Straight alpha
// in and out; used to compose contact sheets and multi-part sprites.
void BlitOver(Image& dst, const Image& src, int x, int y);

}  // namespace wh

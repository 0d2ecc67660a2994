// Reading the default framebuffer back and writing RGBA images as PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wh {

class Screenshot {
 public:
  // RGBA8 pixels of the rectangle (x, y from the window's bottom-left corner), returned rows top
  // to bottom like any image file. Read before the buffers are swapped.
  static std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);
  // Writes rows top to bottom RGBA8 as a PNG. Logs and returns false when the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace wh

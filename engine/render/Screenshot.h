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
  // Writes rows top to bottom RGBA8 as a PNG. The image goes to a temporary file beside `path`
  // that is renamed over it once whole, so a failed write never leaves half a picture. An
  // existing file is replaced only when it is a PNG (or empty); a symbolic link, a folder or a device in
  // its place is refused and left as it is. Returns false, logs, and sets `*error` (when given)
  // to a sentence naming the file and the cause when the picture was not written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                       std::string* error = nullptr);
};

}  // namespace wh

#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>  // implemented once, in StbImageWrite.cpp

#include <cstring>

#include "engine/core/Log.h"

namespace wh {

std::vector<std::uint8_t> Screenshot::ReadPixels(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> gl(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
  std::vector<std::uint8_t> out(gl.size());
  for (int r = 0; r < height; ++r) {
    std::memcpy(out.data() + row * static_cast<std::size_t>(r),
                gl.data() + row * static_cast<std::size_t>(height - 1 - r), row);
  }
  return out;
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log("screenshot: nothing to write to " + path + " (empty or short image)");
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    Log("screenshot: cannot write " + path + " (does the folder exist and is it writable?)");
    return false;
  }
  return true;
}

}  // namespace wh

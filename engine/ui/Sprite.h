// A UI picture: pixels on the CPU (rows top to bottom, RGBA8, straight alpha) and the 9-slice
// border that stays unscaled when an image draws it sliced. One sprite pixel is one canvas unit
// at scale 1. The renderer uploads the pixels the first time it draws the sprite and keeps the
// texture id here, so sprites shared by many images upload once. A window's renderer then takes
// the pixels (the texture is the only copy from there on: nothing reads a shown sprite's pixels
// back); headless, nothing is uploaded and the pixels stay.
//
// A picture that waits long before it is shown (and may never be) can be handed out without its
// pixels and with `refill`, which the renderer calls to fetch them just before the upload.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace wh {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  mutable std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, straight alpha; empty once uploaded
  glm::vec4 border{0.0f};                  // 9-slice insets in pixels: left, bottom, right, top
  mutable std::uint32_t gpuTexture = 0;    // filled by the renderer; 0 = not uploaded yet
  // Fills `rgba` of a sprite handed out without its pixels; empty when the pixels are held.
  std::function<void(const Sprite&)> refill;
  // False for pictures never drawn smaller than their pixels (full-screen frames): no mipmaps.
  bool mipmaps = true;

  bool HasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
};

}  // namespace wh

// An RGBA8 GL texture. Images come in as straight-alpha rows top to bottom and are stored
// premultiplied, bottom row first (see RenderTypes.h), so every texture the renderer samples,
// uploaded or rendered, shares one orientation and one blending rule.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace wh {

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;

  // `rgba` may be null: the texture starts transparent black (render target colour).
  void Create(int width, int height, const std::uint8_t* rgba, const TextureOptions& options);
  // Replaces the contents; a new size reallocates the texture.
  void Update(int width, int height, const std::uint8_t* rgba);

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Premultiplies and flips rows into `out` (kept by the caller so updates do not allocate).
  static void PrepareImage(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out);
  // The next mip level of an RGBA8 image: max(1, w/2) x max(1, h/2), each texel the average of
  // the source area it covers (a 2x2 box for even sides, the three texels an odd side's texel
  // overlaps weighted by how much it does).
  static void HalveImage(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out);

 private:
  void Upload(const std::uint8_t* rgba, bool reallocate);

  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_{};
  std::vector<std::uint8_t> scratch_;
};

}  // namespace wh

#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/GlCheck.h"

namespace wh {

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      options_(other.options_),
      scratch_(std::move(other.scratch_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    options_ = other.options_;
    scratch_ = std::move(other.scratch_);
  }
  return *this;
}

void Texture::PrepareImage(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out) {
  const size_t row = static_cast<size_t>(width) * 4;
  out.resize(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = rgba + row * static_cast<size_t>(height - 1 - y);
    std::uint8_t* dst = out.data() + row * static_cast<size_t>(y);
    for (size_t x = 0; x < row; x += 4) {
      const unsigned a = src[x + 3];
      // Rounded a*c/255 without a division.
      auto mul = [a](unsigned c) {
        unsigned t = c * a + 128;
        return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
      };
      dst[x + 0] = mul(src[x + 0]);
      dst[x + 1] = mul(src[x + 1]);
      dst[x + 2] = mul(src[x + 2]);
      dst[x + 3] = static_cast<std::uint8_t>(a);
    }
  }
}

void Texture::Create(int width, int height, const std::uint8_t* rgba, const TextureOptions& options) {
  if (!id_) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  options_ = options;
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint minFilter = options.linear ? GL_LINEAR : GL_NEAREST;
  if (options.mipmaps) minFilter = options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.linear ? GL_LINEAR : GL_NEAREST);
  Upload(rgba, true);
  // Most images are uploaded once; only textures that get updated (texts) keep the scratch.
  std::vector<std::uint8_t>().swap(scratch_);
}

void Texture::Update(int width, int height, const std::uint8_t* rgba) {
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  Upload(rgba, resized);
}

void Texture::Upload(const std::uint8_t* rgba, bool reallocate) {
  const std::uint8_t* pixels = nullptr;
  if (rgba) {
    PrepareImage(width_, height_, rgba, scratch_);
    pixels = scratch_.data();
  } else {
    scratch_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    pixels = scratch_.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (reallocate) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  WH_GL_CHECK("texture upload");
}

}  // namespace wh

/*
 * Turns straight-alpha images into GL textures, doing the pixel conversion and the mip chain on
 * the CPU. Create makes the texture object, sets its sampling state and hands over to Upload;
 * Update replaces the contents through the same Upload, so Create has to come first. Upload
 * converts the picture into scratch_, sends it as level 0 and halves it repeatedly for the smaller
 * levels. Creating, updating and deleting need a current GL context, while PrepareImage and
 * HalveImage touch only memory.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/GlCheck.h"

namespace wh {

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

// The source is left with id 0, so its destructor skips the delete and the texture is freed once.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      options_(other.options_),
      scratch_(std::move(other.scratch_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check a self-move would delete the texture and then keep its dead id.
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

// `rgba` must not point into `out`, which is resized first and then filled from the opposite end:
// with height 3, output row 0 reads source row 2.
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
      // With a = 128 and c = 200, t is 25728 and the result is 100, the rounded value of 100.39.
      dst[x + 0] = mul(src[x + 0]);
      dst[x + 1] = mul(src[x + 1]);
      dst[x + 2] = mul(src[x + 2]);
      dst[x + 3] = static_cast<std::uint8_t>(a);
    }
  }
}

namespace {

// Which source texels a destination texel of a halved side covers, and by how much.
struct Taps {
  int first = 0;
  int count = 0;
  float weight[3] = {0.0f, 0.0f, 0.0f};
};

// Halving 5 texels to 2 gives a scale of 2.5: the first result takes texels 0, 1, 2 with weights
// 0.4, 0.4, 0.2, the second takes 2, 3, 4 with 0.2, 0.4, 0.4. An even side yields two taps of 0.5,
// and a side of 1 a single tap of 1.
std::vector<Taps> HalvingTaps(int from, int to) {
  std::vector<Taps> taps(static_cast<std::size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double lo = i * scale, hi = (i + 1) * scale;
    Taps& t = taps[static_cast<std::size_t>(i)];
    t.first = static_cast<int>(std::floor(lo));
    for (int j = t.first; j < from && j < hi && t.count < 3; ++j)
      t.weight[t.count++] = static_cast<float>((std::min<double>(j + 1, hi) - std::max<double>(j, lo)) / scale);
  }
  return taps;
}

}  // namespace

void Texture::HalveImage(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const size_t row = static_cast<size_t>(width) * 4;
  if (width % 2 == 0 && height % 2 == 0) {
    // The common case, exactly: a rounded 2x2 average.
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* a = rgba + row * static_cast<size_t>(2 * y);
      const std::uint8_t* b = a + row;
      std::uint8_t* dst = out.data() + static_cast<size_t>(w) * 4 * static_cast<size_t>(y);
      for (int x = 0; x < w * 4; x += 4) {
        // x counts bytes, so doubling it gives the left source texel of the pair: x = 4 reads from
        // byte 8, which is texel 2.
        const int s = 2 * x;
        for (int c = 0; c < 4; ++c)
          dst[x + c] = static_cast<std::uint8_t>((a[s + c] + a[s + 4 + c] + b[s + c] + b[s + 4 + c] + 2) >> 2);
      }
    }
    return;
  }
  // One odd side is enough to come here. The two axes are weighted separately and multiplied, so
  // the weights of a texel add up to 1 apart from float rounding.
  const std::vector<Taps> across = HalvingTaps(width, w), down = HalvingTaps(height, h);
  for (int y = 0; y < h; ++y) {
    const Taps& ty = down[static_cast<size_t>(y)];
    for (int x = 0; x < w; ++x) {
      const Taps& tx = across[static_cast<size_t>(x)];
      float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (int j = 0; j < ty.count; ++j)
        for (int i = 0; i < tx.count; ++i) {
          const float wt = ty.weight[j] * tx.weight[i];
          const std::uint8_t* p = rgba + row * static_cast<size_t>(ty.first + j) + static_cast<size_t>(tx.first + i) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += wt * p[c];
        }
      std::uint8_t* dst = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
    }
  }
}

void Texture::Create(int width, int height, const std::uint8_t* rgba, const TextureOptions& options) {
  if (!id_) glGenTextures(1, &id_);
  // Upload reads the size and options from the members, so they must be set before it runs.
  width_ = width;
  height_ = height;
  options_ = options;
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint minFilter = options.linear ? GL_LINEAR : GL_NEAREST;
  // A mipmap filter is chosen only when Upload will build the levels; with level 0 alone it would
  // leave the texture incomplete.
  if (options.mipmaps) minFilter = options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.linear ? GL_LINEAR : GL_NEAREST);
  Upload(rgba, true);
  // Most images are uploaded once; only textures that get updated (texts) keep the scratch.
  std::vector<std::uint8_t>().swap(scratch_);
}

void Texture::Update(int width, int height, const std::uint8_t* rgba) {
  // Compared before the members are overwritten. An unchanged size also means the same mip levels,
  // so each can be rewritten in place.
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
    // Real zeros are sent because a null pointer would leave the texture's contents undefined, and
    // the mip loop below reads scratch_ too.
    scratch_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    pixels = scratch_.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (reallocate) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  // The smaller levels are made here rather than by glGenerateMipmap: a software GL makes them
  // by drawing, and builds the programs for that draw the first time, which cost the first
  // frame of the game most of its time; halving a picture on the CPU takes a fraction of that.
  if (options_.mipmaps) {
    std::vector<std::uint8_t> level, next;
    const std::vector<std::uint8_t>* from = &scratch_;
    // Runs down to 1x1, as a complete mip chain requires: 5x2 gives 2x1, then 1x1.
    for (int l = 1, w = width_, h = height_; w > 1 || h > 1; ++l) {
      HalveImage(w, h, from->data(), next);
      // HalveImage needs the source size and the upload the halved one, so the size changes
      // between them.
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      if (reallocate)
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      else
        glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      // The new level becomes the next source, and the old buffer is reused for output, so
      // HalveImage does not read and write the same one.
      level.swap(next);
      from = &level;
    }
  }
  WH_GL_CHECK("texture upload");
}

}  // namespace wh

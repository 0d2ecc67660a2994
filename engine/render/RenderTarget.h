// An offscreen framebuffer: an RGBA8 colour texture the UI can show, and a depth + stencil
// buffer so a second camera renders with depth and outlines just as the main view does.
// The colour texture belongs to the renderer's texture table (so it has a TextureHandle);
// the target only attaches it.
#pragma once
#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace wh {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Allocates `colour` at the given size and builds the framebuffer around it. Returns false
  // when the driver refuses the framebuffer (a size beyond its limits).
  bool Create(int width, int height, Texture& colour);
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint fbo_ = 0;
  GLuint depthStencil_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace wh

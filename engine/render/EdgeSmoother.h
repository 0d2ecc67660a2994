// Anti-aliasing after the fact, for drivers where multisampling costs too much (a software
// rasteriser shades every sample): the 3D view is drawn into an offscreen colour buffer, then
// copied to the screen by one full-screen pass that blends across the edges it finds by
// luminance contrast. The UI is drawn afterwards, straight onto the screen, so text stays crisp.
#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Shader.h"

namespace wh {

class EdgeSmoother {
 public:
  EdgeSmoother() = default;
  ~EdgeSmoother();
  EdgeSmoother(const EdgeSmoother&) = delete;
  EdgeSmoother& operator=(const EdgeSmoother&) = delete;

  bool Init(std::string* error);
  void Shutdown();
  bool ready() const { return vao_ != 0; }
  // Makes the offscreen buffer (colour, depth and stencil) `size` pixels; false when the driver
  // refuses it, and the caller then draws straight to the screen.
  bool Ensure(glm::ivec2 size);
  GLuint framebuffer() const { return fbo_; }
  glm::ivec2 size() const { return size_; }
  // Draws the offscreen colour into `viewport` of framebuffer `target`.
  void Resolve(GLuint target, const glm::ivec4& viewport);

 private:
  void Release();

  Shader shader_;
  GLint texelU_ = -1;
  GLint originU_ = -1;
  GLuint vao_ = 0;
  GLuint fbo_ = 0;
  GLuint colour_ = 0;
  GLuint depthStencil_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace wh

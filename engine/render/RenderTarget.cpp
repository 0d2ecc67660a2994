/*
 * Builds a framebuffer from a colour texture owned elsewhere and a depth and stencil renderbuffer
 * of its own, and deletes only the framebuffer and the renderbuffer.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/GlCheck.h"

namespace wh {

RenderTarget::~RenderTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

bool RenderTarget::Create(int width, int height, Texture& colour) {
  width_ = width;
  height_ = height;
  colour.Create(width, height, nullptr, TextureOptions{});
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  // The check looks at the framebuffer bound now, so it comes before the unbinding, which leaves
  // the default framebuffer bound whether or not this succeeded.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  WH_GL_CHECK("render target");
  return complete;
}

}  // namespace wh

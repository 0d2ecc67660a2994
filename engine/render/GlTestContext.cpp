/*
 * Opens a hidden SDL window with a current OpenGL context and takes it down again. Create works
 * through attributes, window, context and then checks of what the driver really gave, and the
 * first failing step returns null with a reason. The half-built object is already owned by a
 * unique_ptr, so its destructor undoes whatever exists by then.
 */
#include "engine/render/GlTestContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace wh {

void RequestGlContextAttributes(int msaaSamples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // A count of 0 or 1 turns multisampling off, giving 0 and 0, while 4 gives 1 buffer and 4
  // samples.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 1 ? msaaSamples : 0);
}

std::unique_ptr<GlTestContext> GlTestContext::Create(int width, int height, std::string* error,
                                                     int msaaSamples) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<GlTestContext>();
  };
  // A failure here returns before the object exists, so the destructor's SDL_QuitSubSystem runs
  // only to match a successful init.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return fail(std::string("SDL video init failed (is DISPLAY set?): ") + SDL_GetError());
  }
  RequestGlContextAttributes(msaaSamples);

  std::unique_ptr<GlTestContext> ctx(new GlTestContext());
  ctx->width_ = width;
  ctx->height_ = height;
  ctx->window_ = SDL_CreateWindow("wordheap-gl-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                  height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!ctx->window_) return fail(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(ctx->window_, static_cast<SDL_GLContext>(ctx->context_));
  // epoxy reports the version as ten times the major plus the minor, so 33 means 3.3. It needs a
  // current context, hence its place after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) return fail("the OpenGL driver offers less than 3.3");
  int stencil = 0;
  // The attributes set earlier were only a request; once a context exists this reads the stencil
  // size obtained.
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  if (stencil < 8) return fail("the default framebuffer has no 8-bit stencil");
  SDL_GL_SetSwapInterval(0);
  return ctx;
}

// Tears down in reverse order of creation; the tests cover a Create that stopped before the window
// or the context.
GlTestContext::~GlTestContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestContext::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlTestContext::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace wh

/*
 * Draws an offscreen colour buffer into a target framebuffer through one shader pass that softens
 * high-contrast edges. Init compiles the shader and makes the vertex array, Ensure makes or keeps
 * a framebuffer of the asked size, the scene is drawn into it, and Resolve samples its colour
 * texture. The order matters, because Resolve reads the shader, vao_, colour_ and size_ that the
 * earlier calls left behind. Every GL object here belongs to the context that was current when it
 * was made, so that context must be current again when they are freed.
 */
#include "engine/render/EdgeSmoother.h"

#include "engine/render/GlCheck.h"

namespace wh {
namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* const kVertex =
    "#version 330 core\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  vUv = p;\n"
    "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

// Where the contrast around a pixel is low it is copied as it is; elsewhere the edge's direction
// is estimated from the four diagonal neighbours, and the pixel is averaged along that edge, over
// a short span or, when the longer span stays within the local range, a longer one.
const char* const kFragment =
    "#version 330 core\n"
    "in vec2 vUv;\n"
    "uniform sampler2D uScene;\n"
    "uniform vec2 uTexel;\n"
    "uniform ivec2 uOrigin;\n"  // the viewport's corner in the target: texel = pixel - origin
    "out vec4 oColour;\n"
    "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"
    // The neighbourhood is read texel by texel, without filtering: the same values for a fraction
    // of a filtered lookup's work on a software rasteriser.
    "void main() {\n"
    "  ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;\n"
    "  ivec2 hi = textureSize(uScene, 0) - 1;\n"
    "  vec4 centre = texelFetch(uScene, p, 0);\n"
    "  float lm = Luma(centre.rgb);\n"
    "  float lnw = Luma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), hi), 0).rgb);\n"
    "  float lne = Luma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), hi), 0).rgb);\n"
    "  float lsw = Luma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), hi), 0).rgb);\n"
    "  float lse = Luma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), hi), 0).rgb);\n"
    "  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));\n"
    "  float hi2 = max(lm, max(max(lnw, lne), max(lsw, lse)));\n"
    "  if (hi2 - lo < max(0.05, hi2 * 0.125)) { oColour = centre; return; }\n"
    "  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));\n"
    "  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);\n"
    "  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;\n"
    "  vec3 near = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb +\n"
    "                     texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);\n"
    "  vec3 far = 0.5 * near + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +\n"
    "                                  texture(uScene, vUv + dir * 0.5).rgb);\n"
    "  float lf = Luma(far);\n"
    "  oColour = vec4(lf < lo || lf > hi2 ? near : far, centre.a);\n"
    "}\n";

}  // namespace

EdgeSmoother::~EdgeSmoother() {
  Shutdown();
}

// The vertex array is made last, so ready(), which tests vao_, turns true only after the shader
// has built.
bool EdgeSmoother::Init(std::string* error) {
  if (!shader_.Build("edge smoothing", kVertex, kFragment, error)) return false;
  texelU_ = shader_.Uniform("uTexel");
  originU_ = shader_.Uniform("uOrigin");
  shader_.Use();
  // The sampler's unit is stored in the program, so setting it once is enough; Resolve binds
  // colour_ to the same unit 0.
  Shader::Set(shader_.Uniform("uScene"), 0);
  glUseProgram(0);
  // This array stays empty because kVertex reads no attributes, but a core profile refuses to draw
  // without one bound.
  glGenVertexArrays(1, &vao_);
  return true;
}

// Frees only what depends on the size, leaving the shader and vao_ for the next Ensure. Zeroing
// the names makes repeated calls harmless.
void EdgeSmoother::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  fbo_ = colour_ = depthStencil_ = 0;
  size_ = glm::ivec2(0);
}

void EdgeSmoother::Shutdown() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
}

// With an unchanged size this returns before any GL call, so it can run every frame. A new size,
// say 800x600 to 1024x768, rebuilds all three objects and loses the old contents. A zero or
// negative side frees the buffer and returns false.
bool EdgeSmoother::Ensure(glm::ivec2 size) {
  if (size == size_ && fbo_) return true;
  Release();
  if (size.x <= 0 || size.y <= 0) return false;
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The shader samples between texels along an edge and relies on linear filtering there. The
  // default minifying filter also expects mipmaps, which this texture lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Samples taken along an edge can step past the border; clamping repeats the border texel
  // instead of wrapping to the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  WH_GL_CHECK("edge smoothing buffer");
  // Release also zeroes fbo_, so the next call with this size tries again instead of taking the
  // early return.
  if (!complete) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

// The viewport must be as large as the buffer: neighbours are fetched one texel per pixel, while
// vUv runs from 0 to 1 across the viewport. The scissor test is left on, and depth, stencil,
// blending and culling are left off, so later drawing must set what it needs.
void EdgeSmoother::Resolve(GLuint target, const glm::ivec4& viewport) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  shader_.Use();
  // The shader limits its direction to 8 texels per axis before scaling by this. The long span
  // therefore reaches at most 4 texels to each side, and the short one 8/6, about 1.33.
  Shader::Set(texelU_, glm::vec2(1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y)));
  // gl_FragCoord counts from the target's corner, not the viewport's. With a viewport at (100,
  // 50), pixel (100, 50) reads texel (0, 0).
  glUniform2i(originU_, viewport.x, viewport.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
  WH_GL_CHECK("edge smoothing");
}

}  // namespace wh

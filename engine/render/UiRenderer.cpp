/*
 * Uploads a whole UI batch into one vertex and one index buffer, then issues an indexed draw for
 * each non-empty entry of its draw list. Init builds the shader and stores the vertex layout in a
 * vertex array, and must succeed before Render is called. Render then only refills the buffers,
 * sets the projection and binds textures. Shutdown frees the GL objects and runs from the
 * destructor too, so the GL context must still be current when the object dies.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/GlCheck.h"
#include "engine/render/ShaderSources.h"

namespace wh {

UiRenderer::~UiRenderer() {
  Shutdown();
}

// Handles go back to zero, so a second call, such as the destructor's after an explicit one,
// deletes nothing. The capacities described the deleted buffers and go with them.
void UiRenderer::Shutdown() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  vboCapacity_ = iboCapacity_ = 0;
}

bool UiRenderer::Init(std::uint32_t textureSlots, std::string* error) {
  const std::uint32_t slots = std::clamp<std::uint32_t>(textureSlots, 1, kUiTextureSlots);
  const std::string fragment = shaders::UiFragment(static_cast<int>(slots));
  if (!shader_.Build("ui", shaders::kUiVertex, fragment.c_str(), error)) return false;
  proj_ = shader_.Uniform("uProj");
  // Uniform values are stored in the program in use, so this comes before the loop. Sampler i
  // reads texture unit i, the unit Render binds slot i to, and the setting lasts from frame to
  // frame.
  shader_.Use();
  for (std::uint32_t i = 0; i < slots; ++i) {
    Shader::Set(shader_.Uniform(("uTextures[" + std::to_string(i) + "]").c_str()), static_cast<int>(i));
  }
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // Bound first, because the vertex array records the index buffer binding and the attribute
  // pointers made below.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, clip)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, slot)));
  glBindVertexArray(0);
  WH_GL_CHECK("ui renderer init");
  return true;
}

void UiRenderer::Render(const UiBatch& batch, GLuint framebuffer, const glm::ivec4& viewport,
                        const glm::vec2& canvas, const RenderResources& resources, RenderStats& stats) {
  if (batch.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glBindVertexArray(vao_);
  const std::size_t vbytes = batch.vertices().size() * sizeof(UiVertex);
  const std::size_t ibytes = batch.indices().size() * sizeof(std::uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Capacity only grows: after a 4000-byte batch, a 1000-byte one still allocates 4000 and fills
  // the first 1000. Passing null gives the buffer fresh storage, so the upload need not wait for
  // draws still reading the old one.
  vboCapacity_ = std::max(vboCapacity_, vbytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), batch.vertices().data());
  iboCapacity_ = std::max(iboCapacity_, ibytes);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), batch.indices().data());

  shader_.Use();
  // The origin is the canvas centre: a width of 540 spans x from -270 to 270.
  const glm::vec2 half = canvas * 0.5f;
  Shader::Set(proj_, glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f));
  for (const UiDraw& d : batch.draws()) {
    if (d.indexCount == 0) continue;
    for (std::uint32_t slot = 0; slot < d.textureCount; ++slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(d.textures[slot]));
    }
    // The offset is in bytes: firstIndex 6 starts at byte 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(d.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += d.indexCount / 3;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
  // Blending is turned off again, but the scissor test stays on and depth, cull and stencil tests
  // stay off for whatever draws next.
  glDisable(GL_BLEND);
  WH_GL_CHECK("ui pass");
}

}  // namespace wh

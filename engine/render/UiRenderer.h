// Draws a UiBatch over the current pass: canvas units mapped onto the viewport, premultiplied
// alpha blending, no depth.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/RenderResources.h"
#include "engine/render/Shader.h"
#include "engine/render/UiBatch.h"

namespace wh {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `textureSlots`: how many textures one draw samples (1 to kUiTextureSlots), as the batch
  // drawn was told.
  bool Init(std::uint32_t textureSlots, std::string* error);
  void Shutdown();
  // `canvas` is the canvas size in canvas units; its centre lands on the viewport's centre.
  void Render(const UiBatch& batch, GLuint framebuffer, const glm::ivec4& viewport, const glm::vec2& canvas,
              const RenderResources& resources, RenderStats& stats);

 private:
  Shader shader_;
  GLint proj_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  std::size_t vboCapacity_ = 0;
  std::size_t iboCapacity_ = 0;
};

}  // namespace wh

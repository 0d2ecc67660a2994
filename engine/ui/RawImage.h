// A texture on a canvas (a render target's picture, say), named by its renderer texture id,
// showing the part of it in uvRect.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace wh {

class RawImage : public Behaviour<RawImage>, public Graphic {
 public:
  static constexpr const char* kTypeName = "RawImage";
  static void Describe(TypeBuilder<RawImage>& t);

  std::uint32_t textureId = 0;  // 0: nothing to show yet, drawn as plain colour
  Rect uvRect = kFullUv;
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  bool CatchesPointer() const override { return raycastTarget; }
  void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;
};

}  // namespace wh

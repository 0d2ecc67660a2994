// A sprite on a canvas, tinted by a colour: drawn whole (Simple), as a 9-slice that keeps the
// sprite's borders unscaled (Sliced), or partly (Filled: a bar or a clock ring by fillAmount).
// Without a sprite it is a plain coloured rectangle.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UnitInterval.h"

namespace wh {

class UiImage : public Behaviour<UiImage>, public Graphic {
 public:
  static constexpr const char* kTypeName = "Image";
  static void Describe(TypeBuilder<UiImage>& t);

  std::shared_ptr<const Sprite> sprite;
  glm::vec4 color{1.0f};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  UnitInterval fillAmount = 1.0f;  // clamped to 0..1 on every assignment
  bool raycastTarget = true;
  bool preserveAspect = false;  // Simple and Filled: fit the sprite inside the rectangle, centred

  // Sizes the rectangle to the sprite's pixels (one pixel, one unit).
  void SetNativeSize();
  std::string SpriteName();

  bool CatchesPointer() const override { return raycastTarget; }
  void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;

 private:
  Rect AspectRect(const Rect& local) const;
};

}  // namespace wh

// What the UI needs of anything that draws on a canvas: whether it catches the pointer and the
// items it adds to the draw list. UiImage, RawImage and Text are graphics; a component of another
// module (the prize wheel, say) becomes one by deriving from Graphic next to its Behaviour.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiLayout.h"

namespace wh {

class GameObject;

// Everything a graphic needs to know about where and how it is drawn this time.
struct UiDrawContext {
  const GameObject* object = nullptr;
  UiPlacement placement;
  glm::vec4 tint{1.0f};  // canvas groups' alpha times the buttons' tint
  std::optional<Rect> clip;
  int canvasSortOrder = 0;

  // An item filled with the common fields; its rect is `localRect` (own space) on the canvas.
  UiDrawItem Item(UiDrawKind kind, const Rect& localRect) const;
  UiDrawItem Item(UiDrawKind kind) const { return Item(kind, placement.local); }
};

class Graphic {
 public:
  virtual ~Graphic() = default;
  // Whether a press on this graphic's rectangle lands on its object.
  virtual bool CatchesPointer() const = 0;
  virtual void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const = 0;
};

}  // namespace wh

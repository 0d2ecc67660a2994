// A label on a canvas: UTF-8 text (with the <b> and <color=#RRGGBB> rich-text subset) laid out
// in the object's rectangle. Texts do not catch the pointer unless asked, so a button's label
// never stands between the finger and the button.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace wh {

class Text : public Behaviour<Text>, public Graphic {
 public:
  static constexpr const char* kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  int fontSize = 36;  // canvas units per em at scale 1
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool outline = false;
  glm::vec4 outlineColor{0.1f, 0.08f, 0.2f, 0.9f};
  bool shadow = false;
  float lineSpacing = 1.0f;
  // Best fit: a text too big for its rectangle is drawn smaller, down to minFontSize (a title
  // on a ribbon keeps to one line).
  bool bestFit = false;
  int minFontSize = 12;
  bool raycastTarget = false;

  bool CatchesPointer() const override { return raycastTarget; }
  void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;
};

}  // namespace wh

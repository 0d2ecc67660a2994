// The combo bar: full at every combo merge, it drains over `speed` seconds; when it runs empty
// the combo is over and the counter starts again.
#pragma once
#include "engine/core/GameObject.h"

namespace wh {
class UiImage;
class Text;
}  // namespace wh

class ComboBarController : public wh::Behaviour<ComboBarController> {
 public:
  static constexpr const char* kTypeName = "ComboBarController";
  static void Describe(wh::TypeBuilder<ComboBarController>& t);

  wh::Ref<wh::UiImage> filledComboBar;
  wh::Ref<wh::Text> comboText;
  float speed = 1.0f;

  void Start() override;
  void Update() override;
};

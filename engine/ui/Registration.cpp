/*
 * Makes one RegisterType call per UI component class; a new component needs its own call in
 * RegisterTypes before anything can look it up by name.
 */
#include "engine/ui/Registration.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace wh::ui {

void RegisterTypes() {
  RegisterType<Canvas>();
  RegisterType<CanvasGroup>();
  RegisterType<RectTransform>();
  RegisterType<UiImage>();
  RegisterType<RawImage>();
  RegisterType<Text>();
  RegisterType<Button>();
  RegisterType<ScrollRect>();
  RegisterType<GridLayoutGroup>();
}

}  // namespace wh::ui

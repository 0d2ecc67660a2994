// What the back key (Esc) does while this panel is the one on top: clicks `button` (the panel's
// own way out, e.g. Resume or OK), or, with no button, nothing at all: a pop-up that asks for a
// choice (the lose and win pop-ups) is not dismissed by a key, and the key must not pause the
// match behind it either.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class BackAction : public wh::Behaviour<BackAction> {
 public:
  static constexpr const char* kTypeName = "BackAction";
  static void Describe(wh::TypeBuilder<BackAction>& t) { t.Field("button", &BackAction::button); }

  wh::Ref<wh::Button> button;
};

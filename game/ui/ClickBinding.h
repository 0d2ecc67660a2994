// Binds a button to a controller's handler. The button keeps only a handle to the controller,
// so a click that arrives after the controller is gone (its scene object destroyed) does
// nothing; when the button goes, its listener goes with it.
//
//   BindClick(*button, controller, &LevelFailedController::OnBtnClick);  // gets the button's name
//   BindClick(*button, flow, &MenuManager::PauseGame);                    // no argument
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

template <class C>
void BindClick(wh::Button& button, C& controller, void (C::*handler)(const std::string&)) {
  wh::Ref<C> target = controller.template ref<C>();
  button.onClick.AddListener(
      [target, handler](const std::string& name) {
        if (C* c = target.get()) (c->*handler)(name);
      },
      button.gameObject().name);
}

template <class C>
void BindClick(wh::Button& button, C& controller, void (C::*handler)()) {
  wh::Ref<C> target = controller.template ref<C>();
  button.onClick.AddListener([target, handler] {
    if (C* c = target.get()) (c->*handler)();
  });
}

// Binds a button to a panel's link handler with the address as the button's own argument, the
// way a menu button carries the page it opens.
#pragma once
#include <string>

#include "engine/ui/Button.h"

template <class C>
void BindLink(wh::Button& button, C& panel, void (C::*open)(const std::string&), const std::string& url) {
  wh::Ref<C> target = panel.template ref<C>();
  button.onClick.AddListener(
      [target, open](const std::string& address) {
        if (C* c = target.get()) (c->*open)(address);
      },
      url);
}

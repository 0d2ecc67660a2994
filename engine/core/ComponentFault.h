// A component whose code throws must not take the game down with it: the engine runs every hook
// it calls (the lifecycle, invokes, timed routines, taps and UI pointer events) through Run, and
// a hook that throws is logged once with the class and the object's path, its component is
// disabled, and the frame goes on. A disabled component gets no further ticks, so a fault that
// repeats every frame is logged once rather than sixty times a second.
#pragma once
#include <exception>
#include <string_view>
#include <utility>

namespace wh {

class Component;

class ComponentFault {
 public:
  // Calls `hook()`; returns false when it threw (and the fault has been reported).
  template <class F>
  static bool Run(Component& component, std::string_view hookName, F&& hook) {
    try {
      std::forward<F>(hook)();
      return true;
    } catch (...) {
      Report(component, hookName, std::current_exception());
      return false;
    }
  }

  // Logs "<Class> on '<path>' failed in <hook>: <what>" and disables the component.
  static void Report(Component& component, std::string_view hookName, std::exception_ptr error);
};

}  // namespace wh

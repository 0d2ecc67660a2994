#include "engine/core/ComponentFault.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wh {

namespace {
std::string WhatOf(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "an unknown error";
}
}  // namespace

void ComponentFault::Report(Component& component, std::string_view hookName, std::exception_ptr error) {
  std::string line = component.Type().name + " on '" + component.gameObject().Path() + "' failed in " +
                     std::string(hookName) + ": " + WhatOf(error);
  const bool wasEnabled = component.enabled();
  if (wasEnabled) line += "; the component is disabled";
  Log(line);
  if (!wasEnabled) return;
  // Its OnDisable may be as broken as the hook that failed; that is reported too, and the
  // component stays disabled either way (the flag is down before OnDisable runs).
  Run(component, "OnDisable", [&] { component.SetEnabled(false); });
}

}  // namespace wh

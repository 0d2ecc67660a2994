// The automation hooks that need a running host: taps, probes and pointer moves through the
// input system, clicks through the UI event system, object centres on the screen, the sounds
// played through the audio system, frames and screenshots of the window host.
#pragma once
#include "engine/app/Host.h"
#include "engine/automation/AutomationServer.h"

namespace wh {

class WindowHost;

// `window` is null for the headless host.
AutomationHooks MakeHostHooks(Host& host, WindowHost* window);

// Window pixels of an object's centre: UI objects by their rectangle, others through the main
// camera (nullopt behind it).
std::optional<glm::vec2> ScreenPointOf(Host& host, GameObject* object);

}  // namespace wh

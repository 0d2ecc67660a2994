// The platform demo on its own: a window with the demo scene and nothing of the game.
#include <cstdio>

#include "engine/app/WindowHost.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Registration.h"
#include "engine/tween/Registration.h"
#include "engine/ui/Registration.h"
#include "examples/demo/DemoScene.h"

int main() {
  wh::PhysicsSystem::RegisterTypes();
  wh::render::RegisterTypes();
  wh::tween::RegisterTypes();
  wh::ui::RegisterTypes();
  wh::HostOptions options;
  options.firstScene = kDemoSceneIndex;
  options.realAudio = true;
  wh::WindowHost host(options);
  if (!host.Open("Wordheap platform demo")) {
    std::fprintf(stderr, "wordheap-demo: no window can be opened here (is there a display?)\n");
    return 1;
  }
  host.Start([](wh::World& w) { w.RegisterScene({kDemoSceneIndex, "Demo", BuildDemoScene}); });
  host.Run();
  return 0;
}

// Entry point: parses the command line and hands over to the game's host. The binary carries the
// platform demo from examples/ too, so `wordheap --demo` shows the engine without the game.
#include "engine/core/World.h"
#include "examples/demo/DemoScene.h"
#include "game/GameMain.h"

int main(int argc, char** argv) {
  const wh::SceneDef demo{kDemoSceneIndex, "Demo", BuildDemoScene};
  return RunWordheap(argc, argv, &demo);
}

#pragma once

namespace wh {
struct SceneDef;
}

// Parses the command line and runs the game; returns the process exit code. `demo`, when given,
// is a scene from outside the game that `--demo` starts instead of it.
int RunWordheap(int argc, char** argv, const wh::SceneDef* demo = nullptr);

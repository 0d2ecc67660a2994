// Frame time as the game sees it: game time is scaled by the global time scale, real time is not.
#pragma once
#include <cstdint>

namespace wh {

struct Time {
  double time = 0.0;          // game time since start, seconds
  double realtime = 0.0;      // real time since start, seconds
  float deltaTime = 0.0f;     // this frame's game-time step
  float unscaledDeltaTime = 0.0f;  // this frame's real-time step
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;    // physics step, game time
  std::int64_t frameCount = 0;
};

}  // namespace wh

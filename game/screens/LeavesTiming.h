// The pace of the leaves screens, shared by the three of them and the scene cover.
#pragma once

struct LeavesTiming {
  static constexpr float kFrameDelay = 0.075f;
  // From a leaves screen's activation to its "LoadGame".
  static constexpr float kLoadGameDelay = 1.0f;
};

// The fixture of the tests that start the real game in a window: a data folder of its own, a
// file for its standard error, and a skip where there is no X server. The window draws in
// software and plays no sound unless the environment says otherwise.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace e2e {

struct WindowTest : ::testing::Test {
  TempDir dir;
  std::filesystem::path data = dir.path() / "data";
  std::filesystem::path errFile = dir.path() / "stderr.txt";

  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

}  // namespace e2e

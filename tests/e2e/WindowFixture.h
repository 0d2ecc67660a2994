// The shared fixture of the window tests: a game in a real window (under Xvfb when run by
// scripts/test), its screenshots decoded, and pixel counts over them. Each test file that
// includes it is its own test program, so the image decoder is built into each once.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <glm/glm.hpp>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kOutline{255, 51, 204};  // the demo's hover outline, (1, 0.2, 0.8)
constexpr Rgb kCream{255, 247, 235};   // the demo panel, (1, 0.97, 0.92)
constexpr Rgb kBoard{236, 158, 77};    // the lit top of the word board
constexpr Rgb kGround{130, 189, 114};  // the lawn around the tray
constexpr Rgb kGlyphWhite{255, 255, 255};
constexpr Rgb kContinueGreen{70, 168, 86}, kHomeBlue{116, 178, 246};
// The HUD's top bar ends this far down the 540 x 960 window.
constexpr int kHudBottom = 105;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool ok() const { return width > 0 && height > 0; }
  Rgb at(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Pixels in the box (clipped to the picture) within `tolerance` of the colour on every channel.
  int Count(Rgb c, int tolerance, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        const Rgb p = at(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
            std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }
  int Count(Rgb c, int tolerance) const { return Count(c, tolerance, 0, 0, width, height); }
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) {
    ADD_FAILURE() << "cannot decode " << file << ": " << stbi_failure_reason();
    return {};
  }
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return p;
}

struct Window : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  std::filesystem::path artifacts = std::filesystem::path(WH_TEST_ARTIFACTS) / "window";

  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(artifacts);
  }
  std::vector<std::string> Args(std::vector<std::string> extra) const {
    std::vector<std::string> a{"--automation", "--data-dir", (dir.path() / "data").string(), "--seed", "3"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  // Lets the countdown run out; the lose pop-up comes two seconds later.
  static void RunOutOfTime(MatchPlayer& p) {
    p.Do({{"cmd", "set"}, {"component", "Timer"}, {"field", "timeRemaining"}, {"value", 0.05}});
  }
  static glm::ivec2 ScreenOf(MatchPlayer& p, const std::string& path) {
    const Json o = p.Object(path);
    if (!o["screen"].is_array()) return {-1, -1};
    return {static_cast<int>(o["screen"][0].get<double>()), static_cast<int>(o["screen"][1].get<double>())};
  }
  Picture Shot(MatchPlayer& p, const std::string& name) {
    const std::filesystem::path file = artifacts / name;
    std::filesystem::remove(file);
    p.Do({{"cmd", "screenshot"}, {"path", file.string()}});
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    return Load(file);
  }
};

}  // namespace

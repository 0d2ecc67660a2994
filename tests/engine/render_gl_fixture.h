// Shared set-up of the renderer's window tests: a hidden GL 3.3 window (skipped when there is
// no display), a renderer on it, tiny meshes made here so the tests do not lean on the mesh
// builders, and pixel read-back helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlTestContext.h"
#include "engine/render/MeshData.h"
#include "engine/render/Renderer.h"

namespace wh::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline bool Near(const Rgba& c, int r, int g, int b, int tolerance) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline int Luma(const Rgba& c) {
  return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// Axis-aligned box of full extents `size`, one quad per face with its own normals.
inline MeshData Box(glm::vec3 size = glm::vec3(1.0f)) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face, ordered so the quad winds counter-clockwise seen from outside.
    const glm::vec3 a = glm::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(a, n);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      m.vertices.push_back({(n + u * c.x + v * c.y) * h, n, c * 0.5f + 0.5f});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
  }
  m.boundsMin = -h;
  m.boundsMax = h;
  return m;
}

// Square in the XZ plane facing +Y.
inline MeshData Plane(float size) {
  MeshData m;
  const float h = size * 0.5f;
  m.vertices = {{{-h, 0, h}, {0, 1, 0}, {0, 1}},
                {{h, 0, h}, {0, 1, 0}, {1, 1}},
                {{h, 0, -h}, {0, 1, 0}, {1, 0}},
                {{-h, 0, -h}, {0, 1, 0}, {0, 0}}};
  m.indices = {0, 1, 2, 0, 2, 3};
  m.boundsMin = {-h, 0, -h};
  m.boundsMax = {h, 0, h};
  return m;
}

class RenderGlTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 256;
  // Pixel of a frame read back with Frame(), (0, 0) at the bottom-left.
  static Rgba At(const std::vector<std::uint8_t>& frame, int x, int yFromBottom, int width = kWidth,
                 int height = kHeight) {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
  }

 protected:
  void SetUp() override {
    std::string error;
    context_ = GlTestContext::Create(kWidth, kHeight, &error);
    if (!context_) GTEST_SKIP() << "no GL 3.3 window (" << error << "); run under Xvfb with DISPLAY set";
    RendererSettings settings;
    settings.shadowMapSize = 1024;
    ASSERT_TRUE(renderer_.Init(settings)) << renderer_.LastError();
  }

  void TearDown() override {
    if (context_) renderer_.Shutdown();
    context_.reset();
  }

  // Camera on +Z looking at the origin.
  void LookFromFront(float distance = 5.0f, float fovDegrees = 40.0f) {
    const glm::vec3 eye(0.0f, 0.0f, distance);
    renderer_.SetCamera(glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0)),
                        glm::perspective(glm::radians(fovDegrees), 1.0f, 0.1f, 100.0f), eye);
  }

  // Window pixel with (0, 0) at the bottom-left.
  Rgba Pixel(int x, int y) {
    std::vector<std::uint8_t> p = renderer_.ReadPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
  }

  // Whole window, rows top to bottom, as ReadPixels returns them.
  std::vector<std::uint8_t> Frame() { return renderer_.ReadPixels(0, 0, kWidth, kHeight); }

  const glm::ivec4 kFull{0, 0, kWidth, kHeight};
  std::unique_ptr<GlTestContext> context_;
  Renderer renderer_;
};

}  // namespace wh::test

#include "game/scenes/PowerUpStage.h"

#include <cmath>

#include "engine/render/Particles.h"

namespace {
// The tray as the stage lays it out: centre, half extents, and the height of its floor. Screen
// right is world -x.
constexpr float kTrayX = -0.25f, kTrayZ = -6.5f, kTrayHalfW = 2.5f, kTrayHalfD = 3.3f;
constexpr float kFloorTop = -1.35f;

// The drop points: one over the middle, six on a ring around it, high enough that the copies
// fall onto the heap rather than into it.
constexpr float kDropHeight = 0.6f, kDropRing = 1.6f;

// The gust: a column of emitters along the tray's right rim, blowing towards the left rim.
constexpr int kGustRows = 6;
constexpr float kGustLow = kFloorTop + 0.4f, kGustHigh = kFloorTop + 2.6f;
}  // namespace

wh::GameObject* BuildEraserDropPoints(wh::World& w) {
  wh::GameObject* points = w.CreateObject("EraserSpawnLocation");
  for (int i = 0; i < 7; ++i) {
    glm::vec3 p{kTrayX, kDropHeight, kTrayZ};
    if (i > 0) {
      const float a = 6.2831853f * static_cast<float>(i - 1) / 6.0f;
      p.x += kDropRing * std::cos(a);
      p.z += kDropRing * 1.3f * std::sin(a);
    }
    w.CreateObject("Drop" + std::to_string(i), points)->transform().SetLocalPosition(p);
  }
  return points;
}

wh::GameObject* BuildWindEffect(wh::World& w) {
  wh::GameObject* wind = w.CreateObject("WindEffect");
  for (int i = 0; i < kGustRows; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kGustRows - 1);
    wh::GameObject* row = w.CreateObject("Gust" + std::to_string(i), wind);
    // Rows stagger in height and run the whole depth of the tray.
    const float z = kTrayZ - kTrayHalfD + 0.3f + t * (2.0f * kTrayHalfD - 0.6f);
    const float y = (i % 2 == 0) ? kGustLow + 0.5f * t * (kGustHigh - kGustLow) : kGustHigh - 0.4f * t;
    row->transform().SetLocalPosition({kTrayX - kTrayHalfW - 0.3f, y, z});
    auto* p = row->AddComponent<wh::ParticleEffect>();
    p->burstCount = 8;
    p->emitRate = 70.0f;
    p->lifetime = 1.0f;
    p->speedMin = 5.0f;
    p->speedMax = 8.5f;
    p->direction = {1.0f, 0.15f, 0.0f};
    p->spread = 0.12f;
    p->gravity = {0.0f, 0.8f, 0.0f};
    p->sizeStart = 0.32f;
    p->sizeEnd = 0.12f;
    p->colours = {{1.0f, 1.0f, 1.0f, 0.85f}, {0.80f, 0.92f, 1.0f, 0.8f}, {0.92f, 0.97f, 1.0f, 0.7f}};
    p->additive = false;
  }
  wind->SetActive(false);
  return wind;
}

#include "game/content/LeavesPainter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "engine/render/SdfCanvas.h"

using namespace wh;

namespace {

using glm::vec2;
using glm::vec4;

// Small deterministic generator so the frames depend on the seed alone.
struct SplitMix {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

struct Leaf {
  float along;   // position along the sweep, relative to the band's edge (pixels)
  float across;  // position across the sweep (pixels)
  float angle;   // radians, 0 = pointing along the sweep
  float spin;    // wobble per frame
  float halfLength, halfWidth;
  vec4 colour;
};

constexpr vec4 kPalette[] = {
    {0.2f, 0.56f, 0.24f, 1.0f},  {0.31f, 0.68f, 0.27f, 1.0f}, {0.46f, 0.77f, 0.29f, 1.0f},
    {0.16f, 0.47f, 0.28f, 1.0f}, {0.62f, 0.8f, 0.27f, 1.0f},  {0.26f, 0.62f, 0.36f, 1.0f},
};

// Leaves of one band edge, in band coordinates. `behind` is how far the band reaches behind its
// edge (the covered side), `ahead` how far leaves stick out past it.
std::vector<Leaf> MakeBand(SplitMix& rng, float behind, float ahead, float acrossLo, float acrossHi,
                           float k) {
  std::vector<Leaf> leaves;
  const float spacing = 19.0f * k;
  for (float a = -behind; a <= ahead; a += spacing * 0.8f) {
    for (float b = acrossLo; b <= acrossHi; b += spacing) {
      Leaf l;
      l.along = a + rng.Range(-0.4f, 0.4f) * spacing;
      l.across = b + rng.Range(-0.5f, 0.5f) * spacing;
      l.angle = rng.Range(-1.1f, 1.1f) + (rng.Unit() < 0.2f ? sdf::kPi : 0.0f);
      l.spin = rng.Range(-0.35f, 0.35f);
      l.halfLength = rng.Range(13.0f, 24.0f) * k;
      l.halfWidth = l.halfLength * rng.Range(0.36f, 0.48f);
      l.colour = kPalette[rng.Next() % std::size(kPalette)];
      leaves.push_back(l);
    }
  }
  // Back rows first so the leaves at the moving edge lie on top.
  std::sort(leaves.begin(), leaves.end(), [](const Leaf& x, const Leaf& y) { return x.along < y.along; });
  return leaves;
}

void DrawLeaf(SdfCanvas& cv, vec2 c, float angle, const Leaf& l, float k) {
  const float hl = l.halfLength, hw = l.halfWidth;
  const PixelBox box = PixelBox::Around(c, hl + 4.0f * k);
  if (box.x1 <= 0 || box.y1 <= 0 || box.x0 >= cv.Width() || box.y0 >= cv.Height()) return;
  const sdf::Frame frame(c, angle);
  auto shape = [&](vec2 p) { return sdf::Leaf(frame(p), hl, hw); };
  cv.Shadow(shape, vec4(0.02f, 0.12f, 0.04f, 0.45f), vec2(1.5f, 2.5f) * k, 2.5f * k, box);
  const vec4 lit = paint::Tint(l.colour, 0.18f), dark = paint::Shade(l.colour, 0.78f);
  const vec4 rib = paint::Tint(l.colour, 0.45f);
  cv.Fill(
      shape,
      [&](vec2 p) {
        const vec2 q = frame(p);
        // Folded along the midrib: one half catches the light.
        vec4 col = glm::mix(lit, dark, glm::smoothstep(-0.8f * k, 0.8f * k, q.y));
        col = glm::mix(col, paint::Tint(col, 0.15f), std::clamp(q.x / hl * 0.5f + 0.5f, 0.0f, 1.0f));
        const float ribCov =
            std::clamp(0.9f * k - std::abs(q.y), 0.0f, 1.0f) * (q.x < hl * 0.75f ? 1.0f : 0.0f);
        return glm::mix(col, rib, ribCov * 0.8f);
      },
      box);
}

}  // namespace

std::vector<Image> LeavesPainter::Frames(int frames, int w, int h, std::uint32_t seed) {
  std::vector<Image> out;
  if (frames <= 0 || w <= 0 || h <= 0) return out;
  const float k = static_cast<float>(w) / 270.0f;
  const vec2 u = glm::normalize(vec2(0.55f, -1.0f));  // sweep direction (image y points down)
  const vec2 v(-u.y, u.x);
  const vec2 corners[] = {vec2(0.0f), vec2(static_cast<float>(w), 0.0f), vec2(0.0f, static_cast<float>(h)),
                          vec2(static_cast<float>(w), static_cast<float>(h))};
  float sLo = 1e9f, sHi = -1e9f, bLo = 1e9f, bHi = -1e9f;
  for (vec2 c : corners) {
    sLo = std::min(sLo, glm::dot(c, u));
    sHi = std::max(sHi, glm::dot(c, u));
    bLo = std::min(bLo, glm::dot(c, v));
    bHi = std::max(bHi, glm::dot(c, v));
  }
  const float margin = 48.0f * k;  // longer than any leaf and its shadow, so "covered" and "clear" really are
  const float span = sHi - sLo + 2.0f * margin;

  SplitMix rng{seed * 0x2545F4914F6CDD1Dull + 1};
  const std::vector<Leaf> front = MakeBand(rng, span, 6.0f * k, bLo - margin, bHi + margin, k);
  const std::vector<Leaf> back = MakeBand(rng, 6.0f * k, span, bLo - margin, bHi + margin, k);

  const int coverCount = frames / 2, uncoverCount = frames - coverCount;
  const vec4 deep{0.1f, 0.33f, 0.15f, 1.0f}, light{0.17f, 0.47f, 0.2f, 1.0f};
  out.resize(static_cast<std::size_t>(frames));
  auto drawFrame = [&](int f) {
    SdfCanvas cv(w, h);
    const bool covering = f < coverCount;
    const int step = covering ? f : f - coverCount;
    const int count = covering ? coverCount : uncoverCount;
    const float edge = sLo - margin + span * static_cast<float>(step + 1) / static_cast<float>(count);
    // The solid body of the band sits a little inside its ragged edge of leaves.
    const float inset = 9.0f * k;
    cv.Fill(
        [&](vec2 p) {
          const float s = glm::dot(p, u) - edge;
          // A cheap zigzag so the body's edge is not a ruler line where leaves leave a gap.
          const float t = glm::dot(p, v) / (40.0f * k);
          const float wave = 6.0f * k * std::abs(t - std::floor(t) - 0.5f);
          return covering ? s + inset + wave : inset - s + wave;
        },
        [&](vec2 p) {
          return glm::mix(light, deep, std::clamp((glm::dot(p, u) - sLo) / (sHi - sLo), 0.0f, 1.0f));
        });
    for (const Leaf& l : covering ? front : back) {
      const vec2 c = u * (edge + l.along) + v * l.across;
      DrawLeaf(cv, c, std::atan2(u.y, u.x) + l.angle + l.spin * static_cast<float>(f), l, k);
    }
    out[static_cast<std::size_t>(f)] = cv.ToImage();
  };
  // Frames do not depend on each other, and the transition is made while a scene loads, so
  // spread them over the cores. Workers take the next undrawn frame; if no thread can be
  // started, this one draws them all.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int f = next++; f < frames; f = next++) drawFrame(f);
  };
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, frames);
  std::vector<std::thread> pool;
  for (int t = 1; t < workers; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& th : pool) th.join();
  return out;
}

/*
 * Collects UI shapes into one vertex list and one index list, split into draws by the textures
 * they need. Each shape first goes through Begin, which rejects what cannot be seen and records
 * the colour, clip and texture slot. Add then stamps that state on every vertex, and Triangle
 * extends the last draw, so neither may be used for a shape Begin refused. LinearFill reduces to a
 * Quad, while RadialFill builds a fan around the centre unless it is full.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace wh {
namespace {

// Lets unclipped vertices carry ordinary bounds, so they can share a draw with clipped ones.
constexpr float kNoClip = 1e30f;

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, const glm::vec2& t) {
  return a + (b - a) * t;
}

// Where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves the square.
glm::vec2 SquareEdge(float degrees) {
  const float a = glm::radians(degrees);
  const glm::vec2 d(std::cos(a), std::sin(a));
  // Dividing by the larger component puts the point on the border: 45 degrees gives (1, 1), 30
  // degrees about (1, 0.58).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void UiBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  draws_.clear();
  // A turn left on at the end of a frame must not carry over to the next.
  SetTurn({0.0f, 0.0f}, 0.0f);
}

void UiBatch::SetTextureSlots(std::uint32_t slots) {
  slots_ = std::clamp<std::uint32_t>(slots, 1, kUiTextureSlots);
}

void UiBatch::SetTurn(const glm::vec2& pivot, float degrees) {
  turned_ = degrees != 0.0f;
  turnPivot_ = pivot;
  const float a = glm::radians(degrees);
  turnCosSin_ = {std::cos(a), std::sin(a)};
}

std::uint32_t UiBatch::PackColour(const glm::vec4& colour) {
  auto byte = [](float v) {
    // Clamping comes first because a value above 1 would spill into the next channel's bits. 0.5
    // becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(colour.r) | (byte(colour.g) << 8) | (byte(colour.b) << 16) | (byte(colour.a) << 24);
}

bool UiBatch::Begin(const Rect& rect, std::uint32_t texture, const glm::vec4& colour, const Rect* clip) {
  // Written as negated comparisons so that NaN is refused as well. Returning here leaves the draws
  // untouched.
  if (!(rect.w > 0.0f) || !(rect.h > 0.0f) || !(colour.a > 0.0f)) return false;
  if (clip) {
    clip_ = glm::vec4(clip->x, clip->y, clip->x + clip->w, clip->y + clip->h);
    // Wholly clipped shapes cost nothing on the GPU side (a turned one is left to the shader).
    if (!turned_ && (rect.x >= clip_.z || rect.y >= clip_.w || rect.x + rect.w <= clip_.x ||
                     rect.y + rect.h <= clip_.y)) {
      return false;
    }
  } else {
    clip_ = glm::vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
  }
  colour_ = PackColour(colour);
  if (draws_.empty()) {
    draws_.emplace_back();
    draws_.back().firstIndex = static_cast<std::uint32_t>(indices_.size());
  }
  slot_ = -1.0f;
  if (texture) {
    // Only the last draw is searched; adding to an earlier one would paint the shape beneath those
    // submitted since.
    UiDraw* d = &draws_.back();
    std::uint32_t slot = 0;
    while (slot < d->textureCount && d->textures[slot] != texture) ++slot;
    if (slot == d->textureCount) {
      if (d->textureCount == slots_) {
        draws_.emplace_back();
        // emplace_back may move the draws, so the pointer has to be fetched again.
        d = &draws_.back();
        d->firstIndex = static_cast<std::uint32_t>(indices_.size());
        slot = 0;
      }
      d->textures[slot] = texture;
      d->textureCount = slot + 1;
    }
    slot_ = static_cast<float>(slot);
  }
  return true;
}

void UiBatch::Add(const glm::vec2& p, const glm::vec2& uv) {
  glm::vec2 at = p;
  if (turned_) {
    // Turns the offset from the pivot counter-clockwise: at 90 degrees (1, 0) becomes (0, 1). The
    // uv and clip are stored unturned.
    const glm::vec2 d = p - turnPivot_;
    at = turnPivot_ +
         glm::vec2(turnCosSin_.x * d.x - turnCosSin_.y * d.y, turnCosSin_.y * d.x + turnCosSin_.x * d.y);
  }
  vertices_.push_back({at, uv, colour_, clip_, slot_});
}

void UiBatch::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  draws_.back().indexCount += 3;
}

void UiBatch::Quad(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
                   const Rect* clip) {
  if (!Begin(rect, texture, colour, clip)) return;
  // Indices count from the start of the whole vertex list, not from the draw's own first vertex.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  Add({rect.x, rect.y}, {uv.x, uv.y});
  Add({rect.x + rect.w, rect.y}, {uv.x + uv.w, uv.y});
  Add({rect.x + rect.w, rect.y + rect.h}, {uv.x + uv.w, uv.y + uv.h});
  Add({rect.x, rect.y + rect.h}, {uv.x, uv.y + uv.h});
  Triangle(base, base + 1, base + 2);
  Triangle(base, base + 2, base + 3);
}

void UiBatch::LinearFill(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
                         float amount, bool vertical, bool reversed, const Rect* clip) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  if (!(a > 0.0f)) return;
  Rect r = rect;
  Rect t = uv;
  if (vertical) {
    r.h = rect.h * a;
    t.h = uv.h * a;
    // The kept part moves to the far edge in both rect and uv. Horizontally, a width of 200 at
    // amount 0.25 keeps 50 units starting at 150, with uv from 0.75 to 1.
    if (reversed) {
      r.y = rect.y + rect.h - r.h;
      t.y = uv.y + uv.h - t.h;
    }
  } else {
    r.w = rect.w * a;
    t.w = uv.w * a;
    if (reversed) {
      r.x = rect.x + rect.w - r.w;
      t.x = uv.x + uv.w - t.w;
    }
  }
  Quad(r, texture, t, colour, clip);
}

void UiBatch::RadialFill(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
                         float fill, FillOrigin origin, bool clockwise, const Rect* clip) {
  const float f = std::clamp(fill, 0.0f, 1.0f);
  if (!(f > 0.0f)) return;
  if (f >= 1.0f) {
    Quad(rect, texture, uv, colour, clip);
    return;
  }
  if (!Begin(rect, texture, colour, clip)) return;
  float start = 0.0f;
  switch (origin) {
    case FillOrigin::Bottom:
      start = -90.0f;
      break;
    case FillOrigin::Right:
      start = 0.0f;
      break;
    case FillOrigin::Top:
      start = 90.0f;
      break;
    case FillOrigin::Left:
      start = 180.0f;
      break;
  }
  // Angles grow counter-clockwise, so a clockwise fill steps downwards, and its triangles wind the
  // opposite way to a Quad's.
  const float turn = clockwise ? -1.0f : 1.0f;
  const float sweep = f * 360.0f;
  const glm::vec2 lo(rect.x, rect.y), hi(rect.x + rect.w, rect.y + rect.h);
  const glm::vec2 uvLo(uv.x, uv.y), uvHi(uv.x + uv.w, uv.y + uv.h);
  auto put = [&](const glm::vec2& unit) {  // unit square [-1, 1]^2 -> rect and uv
    const glm::vec2 t = unit * 0.5f + 0.5f;
    Add(Lerp(lo, hi, t), Lerp(uvLo, uvHi, t));
  };
  const auto centre = static_cast<std::uint32_t>(vertices_.size());
  put({0.0f, 0.0f});
  put(SquareEdge(start));
  // Every origin faces the middle of an edge, so the square's corners are always passed
  // 45, 135, 225 and 315 degrees into the sweep, whichever way it turns.
  for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
    put(SquareEdge(start + turn * corner));
    // Rim points are added one after another, so last - 1 is the previous one; nothing else may be
    // added in between.
    const auto last = static_cast<std::uint32_t>(vertices_.size()) - 1;
    Triangle(centre, last - 1, last);
  }
  put(SquareEdge(start + turn * sweep));
  const auto last = static_cast<std::uint32_t>(vertices_.size()) - 1;
  Triangle(centre, last - 1, last);
}

}  // namespace wh

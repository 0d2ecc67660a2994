#include "game/economy/WheelFace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "game/content/GameSprites.h"
#include "game/content/MediaCache.h"
#include "game/content/Palette.h"

namespace {
constexpr glm::vec4 kPieceColours[] = {kit::kOrange, kit::kBlue, kit::kGreen, kit::kRed, kit::kPanelBorder};
constexpr float kRim = 0.07f;     // of the radius
constexpr float kSpoke = 0.012f;  // of the radius, half width
constexpr float kHub = 0.16f;
constexpr float kPi = 3.14159265358979f;

void Put(std::uint8_t* px, glm::vec4 c, float alpha) {
  for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
  px[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

wh::Image PaintWheelFace(int size, int pieces) {
  size = std::clamp(size, 1, 2048);
  pieces = std::max(1, pieces);
  wh::Image img = wh::Image::Blank(size, size);
  const float r = size * 0.5f;
  const float width = 2.0f * kPi / static_cast<float>(pieces);
  // Five colours in turn; a wheel of 5k + 1 pieces would put two alike side by side at the top.
  const int colours = (pieces % 5 == 1 && pieces > 1) ? 4 : 5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - r) / r, dy = (r - y - 0.5f) / r;  // y up
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      const float edge = std::clamp((1.0f - d) * r, 0.0f, 1.0f);  // a pixel of soft edge
      glm::vec4 c;
      if (d > 1.0f - kRim) {
        c = kit::kInk;
      } else if (d < kHub) {
        c = d > kHub - kRim * 0.5f ? kit::kInk : kit::kPanel;
      } else {
        // Clockwise from the top.
        float a = std::atan2(dx, dy);
        if (a < 0.0f) a += 2.0f * kPi;
        const int piece = std::min(pieces - 1, static_cast<int>(a / width));
        const float fromEdge = std::min(a - piece * width, (piece + 1) * width - a) * d;
        c = pieces > 1 && fromEdge < kSpoke ? kit::kPanel : kPieceColours[piece % colours];
        // A lighter inner band lifts the icons off the colour.
        if (c != kit::kPanel && d < 0.55f) c = glm::mix(c, kit::kWhite, 0.18f);
      }
      Put(img.Pixel(x, y), c, edge);
    }
  }
  return img;
}

namespace {
using FaceFuture = std::shared_future<std::shared_ptr<const wh::Sprite>>;

// The faces painted or being painted, by size and piece count. Scene builders and the start-up
// that asks for the painting run on the main thread, so the table needs no lock.
std::map<std::pair<int, int>, FaceFuture>& Faces() {
  static std::map<std::pair<int, int>, FaceFuture> faces;
  return faces;
}

std::shared_ptr<const wh::Sprite> Paint(int size, int pieces) {
  return kit::ToSprite(PaintWheelFace(size, pieces), "wheelFace");
}
}  // namespace

void StartPaintingWheelFace(int size, int pieces, const MediaCache* cache) {
  FaceFuture& face = Faces()[{size, pieces}];
  if (face.valid()) return;
  std::function<std::shared_ptr<const wh::Sprite>()> task = [size, pieces] { return Paint(size, pieces); };
  if (cache) {
    task = [size, pieces, cache = *cache] {
      // The face waits in the file until a wheel is first drawn.
      const auto list = cache.PicturesOnDemand(
          "wheel.cache", std::to_string(size) + " px, " + std::to_string(pieces) + " pieces",
          [size, pieces] { return MediaCache::PictureList{Paint(size, pieces)}; }, true);
      return list.size() == 1 ? list.front() : Paint(size, pieces);
    };
  }
  try {
    face = std::async(std::launch::async, task).share();
  } catch (const std::system_error&) {
    face = std::async(std::launch::deferred, task).share();
  }
}

std::shared_ptr<const wh::Sprite> WheelFaceSprite(int size, int pieces) {
  FaceFuture& face = Faces()[{size, pieces}];
  if (!face.valid()) face = std::async(std::launch::deferred, [size, pieces] { return Paint(size, pieces); }).share();
  return face.get();
}

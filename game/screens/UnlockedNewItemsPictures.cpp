/*
 * Draws pictures of items in software and keeps their sprites in a cache shared by the whole
 * program. Of hands out a sprite with a name and size but no pixels, one for each pair of mesh and
 * colour; Paint looks up the sprite's source and draws the pixels when a screen needs them. Render
 * draws at once and caches nothing. Both drawing paths go through Project.
 */
#include "game/screens/UnlockedNewItemsPictures.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/content/GameSprites.h"

namespace {
// Drawn at twice the size and halved, for smooth edges.
constexpr int kSupersample = 2;
// A three-quarter view from above and the right, lit from the upper left.
constexpr float kPitchDegrees = 25.0f, kYawDegrees = -35.0f;
// Compared with normals after the view rotation, so the light is fixed to the viewer and not to
// the item.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.65f, 0.6f));
// The two add up to 1: a face square to the light keeps its full colour, one turned away keeps 42
// percent.
constexpr float kAmbient = 0.42f, kDiffuse = 0.58f;
// The object fills this share of the picture, leaving room for the rim.
constexpr float kFill = 0.84f;
constexpr std::uint8_t kRim[3] = {52, 33, 92};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line the
// point lies. For (0, 0), (4, 0) and (1, 3) it is 12.
float EdgeFn(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Turns and measures the vertices, fills the triangles with a depth test, adds the rim, then
// halves the image. There is no perspective: x and y after the rotation map straight to pixels,
// and z only decides what is in front.
wh::Image Project(const wh::MeshData& mesh, glm::vec3 colour, int size) {
  const int n = size * kSupersample;
  wh::Image big = wh::Image::Blank(n, n);
  if (mesh.vertices.empty() || mesh.indices.size() < 3) return wh::Image::Blank(size, size);
  glm::mat4 view(1.0f);
  // glm::rotate multiplies on the right, so a vertex is yawed first and pitched second; swapping
  // the two lines would change the view.
  view = glm::rotate(view, glm::radians(kPitchDegrees), glm::vec3(1, 0, 0));
  view = glm::rotate(view, glm::radians(kYawDegrees), glm::vec3(0, 1, 0));
  std::vector<glm::vec3> p;
  p.reserve(mesh.vertices.size());
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const wh::Vertex& v : mesh.vertices) {
    const glm::vec3 q = glm::vec3(view * glm::vec4(v.position, 1.0f));
    p.push_back(q);
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // The larger side sets one scale for both axes, which keeps the proportions. With n = 256 and an
  // extent of 2, a unit is 0.84 * 256 / 2 = 107.52 pixels. The small floor avoids a division by
  // zero when all points coincide.
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
  const float scale = kFill * static_cast<float>(n) / extent;
  const glm::vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
  // Image rows run top to bottom, so y flips.
  auto toPixel = [&](const glm::vec3& q) {
    return glm::vec2((q.x - centre.x) * scale + n * 0.5f, n * 0.5f - (q.y - centre.y) * scale);
  };
  // Larger z is nearer the viewer, so each pixel starts very far away.
  std::vector<float> depth(static_cast<size_t>(n) * n, -1e30f);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    // A triangle that names a vertex past the end is left out; the others still draw.
    if (i0 >= p.size() || i1 >= p.size() || i2 >= p.size()) continue;
    const glm::vec3 &a = p[i0], &b = p[i1], &c = p[i2];
    glm::vec3 normal = glm::cross(b - a, c - a);
    // Without an area there is no direction to normalise.
    if (glm::length(normal) < 1e-12f) continue;
    normal = glm::normalize(normal);
    if (normal.z < 0.0f) normal = -normal;  // either winding faces the viewer once z-tested
    const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(normal, kLight));
    const glm::vec3 shade = glm::clamp(colour * light, 0.0f, 1.0f);
    const glm::vec2 pa = toPixel(a), pb = toPixel(b), pc = toPixel(c);
    const float area = EdgeFn(pa, pb, pc);
    // A triangle seen edge-on covers nothing, and its area is a divisor below.
    if (std::abs(area) < 1e-6f) continue;
    // The bounding box is cut to the image, which keeps the pixel and depth indexes in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Dividing by the signed area makes the three weights positive inside the triangle for
        // either winding. They add up to 1, so they also blend the corner depths.
        const float w0 = EdgeFn(pb, pc, s) / area, w1 = EdgeFn(pc, pa, s) / area,
                    w2 = EdgeFn(pa, pb, s) / area;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        float& d = depth[static_cast<size_t>(y) * n + x];
        // At equal depth the triangle drawn first stays.
        if (z <= d) continue;
        d = z;
        std::uint8_t* px = big.Pixel(x, y);
        px[0] = static_cast<std::uint8_t>(shade.r * 255.0f + 0.5f);
        px[1] = static_cast<std::uint8_t>(shade.g * 255.0f + 0.5f);
        px[2] = static_cast<std::uint8_t>(shade.b * 255.0f + 0.5f);
        px[3] = 255;
      }
  }
  // A dark rim around the silhouette keeps pale items readable on the cream card.
  const int rim = 2 * kSupersample;
  // The search reads big and the rim is written to the copy; in one image, fresh rim pixels would
  // count as silhouette and the rim would spread.
  wh::Image rimmed = big;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (big.Pixel(x, y)[3] != 0) continue;
      bool near = false;
      for (int dy = -rim; dy <= rim && !near; ++dy)
        for (int dx = -rim; dx <= rim && !near; ++dx) {
          const int xx = x + dx, yy = y + dy;
          // The bounds come first in the chain, so Pixel is not called outside the image. With a
          // rim of 4 the reach is a disc: offset (3, 2) gives 13, within 16, while (3, 3) gives
          // 18.
          near = xx >= 0 && yy >= 0 && xx < n && yy < n && dx * dx + dy * dy <= rim * rim &&
                 big.Pixel(xx, yy)[3];
        }
      if (!near) continue;
      std::uint8_t* px = rimmed.Pixel(x, y);
      px[0] = kRim[0];
      px[1] = kRim[1];
      px[2] = kRim[2];
      px[3] = 255;
    }
  // Halve, averaging colour by coverage (straight alpha).
  wh::Image out = wh::Image::Blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int r = 0, g = 0, bl = 0, al = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::uint8_t* px = rimmed.Pixel(x * kSupersample + sx, y * kSupersample + sy);
          // Weighting by alpha keeps clear pixels from darkening the edge. Two opaque pixels with
          // red 200 and two clear ones give red 200 and alpha 510 / 4 = 127.
          r += px[0] * px[3];
          g += px[1] * px[3];
          bl += px[2] * px[3];
          al += px[3];
        }
      if (al == 0) continue;
      std::uint8_t* o = out.Pixel(x, y);
      o[0] = static_cast<std::uint8_t>(r / al);
      o[1] = static_cast<std::uint8_t>(g / al);
      o[2] = static_cast<std::uint8_t>(bl / al);
      o[3] = static_cast<std::uint8_t>(al / (kSupersample * kSupersample));
    }
  return out;
}
}  // namespace

wh::Image UnlockedNewItemsPictures::Render(const wh::GameObject& itemTemplate, int size) {
  const auto* mr = itemTemplate.GetComponent<wh::MeshRenderer>();
  // Without a mesh the result is a blank picture of the asked size, where Of gives null.
  if (!mr || !mr->mesh) return wh::Image::Blank(size, size);
  return Project(*mr->mesh, glm::vec3(mr->colour), size);
}

namespace {
// What a picture is painted from; the entry keeps the mesh alive with the picture, so the
// mesh's address (part of the key) cannot be reused.
struct PictureSource {
  std::shared_ptr<const wh::Sprite> sprite;
  std::shared_ptr<const wh::MeshData> mesh;
  glm::vec3 colour{1.0f};
};
struct Pictures {
  std::mutex lock;
  std::map<std::tuple<const wh::MeshData*, float, float, float>, PictureSource> byTemplate;
  // Points at entries inside byTemplate. A std::map does not move its entries when others are
  // added, so the pointers hold as long as nothing is erased.
  std::map<const wh::Sprite*, const PictureSource*> bySprite;
};
// Made on first use and kept for the rest of the run. Callers take the lock before touching either
// map.
Pictures& Made() {
  static Pictures pictures;
  return pictures;
}
}  // namespace

std::shared_ptr<const wh::Sprite> UnlockedNewItemsPictures::Of(const wh::GameObject& itemTemplate) {
  const auto* mr = itemTemplate.GetComponent<wh::MeshRenderer>();
  if (!mr || !mr->mesh) return nullptr;
  Pictures& made = Made();
  std::lock_guard<std::mutex> hold(made.lock);
  // The lookup adds an empty entry for a new mesh and colour; the null sprite below marks it as
  // new.
  PictureSource& source = made.byTemplate[{mr->mesh.get(), mr->colour.r, mr->colour.g, mr->colour.b}];
  if (!source.sprite) {
    auto sprite = std::make_shared<wh::Sprite>();
    sprite->name = "Picture_" + itemTemplate.name;
    sprite->width = sprite->height = kPictureSize;
    source = {std::move(sprite), mr->mesh, glm::vec3(mr->colour)};
    // Reads the sprite from source because the local pointer was moved from in the line before.
    made.bySprite[source.sprite.get()] = &source;
  }
  return source.sprite;
}

void UnlockedNewItemsPictures::Paint(const wh::Sprite& picture) {
  // Pixels already present, or a texture already made, mean there is nothing to draw.
  if (!picture.rgba.empty() || picture.gpuTexture != 0) return;
  Pictures& made = Made();
  std::lock_guard<std::mutex> hold(made.lock);
  const auto it = made.bySprite.find(&picture);
  // A sprite that did not come from Of has no source here and is left as it is.
  if (it == made.bySprite.end()) return;
  picture.rgba = Project(*it->second->mesh, it->second->colour, kPictureSize).rgba;
}

std::vector<std::shared_ptr<const wh::Sprite>> UnlockedNewItemsPictures::Of(
    const std::vector<wh::Ref<wh::GameObject>>& templates, size_t count) {
  std::vector<std::shared_ptr<const wh::Sprite>> out;
  // A null template gives a null entry, so indexes still match the templates. The single-item Of
  // takes the lock each time, so it must not be held around this loop.
  for (size_t i = 0; i < templates.size() && i < count; ++i)
    out.push_back(templates[i] ? Of(*templates[i]) : nullptr);
  return out;
}

// The heap's look as the player meets it, read off the real templates: the letters of every
// authored word are told apart by colour, every glyph reads on its block, and every item a
// level can draw is a many-coloured object about as big as a letter block, unlike a block and
// unlike every other item. Colour difference (CIEDE2000) and contrast (WCAG) are worked out
// here from their published definitions, not taken from the code under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <tuple>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LevelData.h"
#include "game/content/Templates.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Lab {
  double L, a, b;
};

double Linear(double c) {  // an sRGB channel, 0..1
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* (D65 white) of an sRGB colour.
Lab ToLab(glm::vec3 srgb) {
  const double r = Linear(srgb.r), g = Linear(srgb.g), b = Linear(srgb.b);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) {
  return rad * 180 / kPi;
}
double Rad(double deg) {
  return deg * kPi / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal, 2005), with kL = kC = kH = 1.
double DeltaE2000(Lab p, Lab q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cMean = (c1 + c2) / 2;
  const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.L - p.L, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
  const double lMean = (p.L + q.L) / 2, cpMean = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::fabs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                   0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  const double rt = -std::sin(Rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dC / sc) * (dH / sh));
}

// WCAG 2 relative luminance and contrast ratio of two sRGB colours.
double Luminance(glm::vec3 srgb) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(srgb.r) + 0.7152 * lin(srgb.g) + 0.0722 * lin(srgb.b);
}
double Contrast(glm::vec3 p, glm::vec3 q) {
  const double a = Luminance(p), b = Luminance(q);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ColourMeasures, DeltaE2000MatchesThePublishedPairs) {
  struct Pair {
    Lab p, q;
    double expected;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},  // hues on either side of 0 and 180
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& c : pairs) {
    EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4) << c.expected;
    EXPECT_NEAR(DeltaE2000(c.q, c.p), c.expected, 1e-4) << "not symmetric: " << c.expected;
  }
}

TEST(ColourMeasures, ContrastMatchesKnownRatios) {
  EXPECT_NEAR(Contrast(glm::vec3(1), glm::vec3(0)), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(glm::vec3(0x77 / 255.0f), glm::vec3(1)), 4.48, 0.01);  // #777 on white
  EXPECT_NEAR(Contrast(glm::vec3(1, 0, 0), glm::vec3(1)), 4.0, 0.01);         // pure red on white
  EXPECT_NEAR(ToLab(glm::vec3(1)).L, 100.0, 1e-3);
  EXPECT_NEAR(ToLab(glm::vec3(1)).a, 0.0, 1e-2);
}

// --- The templates ----------------------------------------------------------------------------

struct Look {
  glm::vec3 block;  // sRGB as drawn
  glm::vec3 glyph;  // sRGB of the glyph's ink
};

// The glyph's ink: the colour of its most covered texels.
glm::vec3 InkOf(const wh::Image& img) {
  int best = 0;
  glm::dvec3 sum(0);
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) best = std::max(best, static_cast<int>(img.Pixel(x, y)[3]));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.Pixel(x, y);
      if (p[3] < best - 8) continue;
      sum += glm::dvec3(p[0], p[1], p[2]) / 255.0;
      ++n;
    }
  return glm::vec3(sum / static_cast<double>(std::max(n, 1)));
}

glm::vec3 WorldSize(wh::GameObject* t) {
  const auto* mr = t->GetComponent<wh::MeshRenderer>();
  return (mr->mesh->boundsMax - mr->mesh->boundsMin) * t->transform().localScale();
}

float Largest(glm::vec3 v) {
  return std::max({v.x, v.y, v.z});
}

// The templates levels 0..59 can draw: each level walks through templates 0..B of its band.
int HighestDrawable() {
  int highest = 0;
  for (int level = 1; level < 60; ++level)
    highest = std::max(highest, level >= 51 ? 145 : ((level + 4) / 5) * 5);
  return highest;
}

struct Content : ::testing::Test {
  static void SetUpTestSuite() {
    world = new wh::World(1);
    letters = MakeLetterTemplates(*world);
    items = MakeItemTemplates(*world);
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  static Look LetterLook(char c) {
    wh::GameObject* t = letters.at(static_cast<std::size_t>(LetterIndex(c)));
    const auto* mr = t->GetComponent<wh::MeshRenderer>();
    return {glm::vec3(mr->colour), InkOf(*mr->texture)};
  }
  static wh::World* world;
  static std::vector<wh::GameObject*> letters, items;
};
wh::World* Content::world = nullptr;
std::vector<wh::GameObject*> Content::letters, Content::items;

// Every template keeps its shadow's mesh for as long as the game runs (a window may upload it
// again): welded, each corner held once, in the drawn mesh's own space, and in fewer bytes
// than the drawn mesh itself.
TEST_F(Content, EveryTemplateKeepsAWeldedCasterOnItsDrawnMesh) {
  std::vector<wh::GameObject*> all = letters;
  all.insert(all.end(), items.begin(), items.end());
  std::size_t casterBytes = 0, drawnBytes = 0;
  for (wh::GameObject* t : all) {
    SCOPED_TRACE(t->name);
    const wh::MeshData& m = *t->GetComponent<wh::MeshRenderer>()->mesh;
    ASSERT_NE(m.caster, nullptr);
    const wh::DepthMesh& c = *m.caster;
    ASSERT_FALSE(c.indices.empty());
    EXPECT_EQ(c.indices.size() % 3, 0u);
    EXPECT_LE(c.indices.size(), m.indices.size());
    std::set<std::tuple<float, float, float>> corners;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const wh::Vertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    // Two pixels of a copy about 80 pixels across, as the shadow's own budget allows.
    const glm::vec3 slack(0.03f * Largest(hi - lo));
    for (const glm::vec3& p : c.positions) {
      EXPECT_TRUE(corners.emplace(p.x, p.y, p.z).second) << "a corner held twice";
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, lo - slack)) &&
                  glm::all(glm::lessThanEqual(p, hi + slack)))
          << "off the drawn mesh: " << p.x << " " << p.y << " " << p.z;
    }
    glm::vec3 clo(1e30f), chi(-1e30f);
    for (const glm::vec3& p : c.positions) {
      clo = glm::min(clo, p);
      chi = glm::max(chi, p);
    }
    // And it fills the copy's box: not shrunk, say, by a scale left out.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(clo, lo + 2.0f * slack)) &&
                glm::all(glm::greaterThanEqual(chi, hi - 2.0f * slack)));
    for (std::uint32_t i : c.indices) ASSERT_LT(i, c.positions.size());
    casterBytes += c.positions.size() * sizeof(glm::vec3) + c.indices.size() * sizeof(std::uint32_t);
    drawnBytes += m.vertices.size() * sizeof(wh::Vertex) + m.indices.size() * sizeof(std::uint32_t);
  }
  EXPECT_LT(casterBytes * 2, drawnBytes);
}

TEST_F(Content, EveryTwoLettersOfAnAuthoredWordDifferByTwentyInDeltaE2000) {
  const LevelLoadResult levels = LoadLevels(std::string(WH_SOURCE_DIR) + "/data/levels.json");
  ASSERT_TRUE(levels.ok()) << levels.error;
  ASSERT_GE(levels.records.size(), 60u);
  double closest = 1e9;
  for (std::size_t n = 0; n < 60; ++n) {
    std::set<int> word(levels.records[n].letters.begin(), levels.records[n].letters.end());
    word.erase(-1);
    for (int a : word)
      for (int b : word) {
        if (a >= b) continue;
        const char ca = a < 26 ? static_cast<char>('A' + a) : static_cast<char>('0' + a - 26);
        const char cb = b < 26 ? static_cast<char>('A' + b) : static_cast<char>('0' + b - 26);
        const double d = DeltaE2000(ToLab(LetterLook(ca).block), ToLab(LetterLook(cb).block));
        closest = std::min(closest, d);
        EXPECT_GE(d, 20.0) << "level " << n << ": " << ca << " and " << cb << " look alike";
      }
  }
  RecordProperty("closest_pair_de2000", std::to_string(closest));
}

TEST_F(Content, EveryGlyphHasAContrastOfFourAndAHalfOnItsBlock) {
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    const Look look = LetterLook(c);
    EXPECT_GE(Contrast(look.block, look.glyph), 4.5) << c;
  }
}

TEST_F(Content, ItemsAreAboutAsBigAsALetterBlockAtHeapScale) {
  ASSERT_GT(static_cast<int>(items.size()), HighestDrawable());
  const float block = Largest(WorldSize(letters.front()));
  for (wh::GameObject* t : items) {
    const float ratio = Largest(WorldSize(t)) / block;
    EXPECT_GE(ratio, 0.8f) << t->name;
    EXPECT_LE(ratio, 1.25f) << t->name;
  }
}

// Each item is drawn with a palette image; every vertex points at the centre of one texel.
std::map<int, int> PaintsUsed(wh::GameObject* t) {
  const auto* mr = t->GetComponent<wh::MeshRenderer>();
  std::map<int, int> used;
  const wh::Image& pal = *mr->texture;
  for (const wh::Vertex& v : mr->mesh->vertices) {
    const double x = v.uv.x * pal.width - 0.5, y = v.uv.y * pal.height - 0.5;
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    const bool centre = std::fabs(x - px) < 1e-3 && std::fabs(y - py) < 1e-3;
    if (!centre || px < 0 || py < 0 || px >= pal.width || py >= pal.height) {
      ++used[-1];
      continue;
    }
    ++used[py * pal.width + px];
  }
  return used;
}

glm::vec3 PaletteColour(wh::GameObject* t, int texel) {
  const wh::Image& pal = *t->GetComponent<wh::MeshRenderer>()->texture;
  const std::uint8_t* p = pal.rgba.data() + static_cast<std::size_t>(texel) * 4;
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

TEST_F(Content, EveryDrawableItemIsBuiltOfSeveralColouredParts) {
  for (int i = 0; i <= HighestDrawable(); ++i) {
    wh::GameObject* t = items.at(static_cast<std::size_t>(i));
    SCOPED_TRACE(t->name);
    const auto* mr = t->GetComponent<wh::MeshRenderer>();
    ASSERT_TRUE(mr->texture) << "no palette";
    const std::map<int, int> used = PaintsUsed(t);
    EXPECT_EQ(used.count(-1), 0u) << "vertices between palette texels";
    std::vector<glm::vec3> colours;
    for (const auto& [texel, count] : used)
      if (texel >= 0) colours.push_back(PaletteColour(t, texel));
    // Several parts in at least two clearly different colours.
    double spread = 0;
    for (glm::vec3 a : colours)
      for (glm::vec3 b : colours) spread = std::max(spread, DeltaE2000(ToLab(a), ToLab(b)));
    EXPECT_GE(spread, 10.0) << "one colour only";
    const std::size_t triangles = mr->mesh->indices.size() / 3;
    EXPECT_LE(triangles, 1500u) << "too heavy for a heap of a hundred copies";
  }
}

// A letter block is a rounded cube: nearly equal sides, and most of its surface lies flat on
// the faces of its bounding box. (A drum as tall as it is wide has a third of its surface
// there, a ball none.)
double SurfaceOnTheBox(const wh::MeshData& m) {
  const glm::vec3 s = m.boundsMax - m.boundsMin;
  double on = 0, all = 0;
  for (std::size_t k = 0; k < m.indices.size(); k += 3) {
    const glm::vec3 a = m.vertices[m.indices[k]].position, b = m.vertices[m.indices[k + 1]].position,
                    c = m.vertices[m.indices[k + 2]].position;
    const glm::vec3 cr = glm::cross(b - a, c - a), centre = (a + b + c) / 3.0f;
    const double area = glm::length(cr) / 2;
    all += area;
    if (area <= 0) continue;
    const glm::vec3 n = glm::normalize(cr);
    for (int axis = 0; axis < 3; ++axis) {
      const float tolerance = 0.02f * s[axis];
      const bool onFace = std::fabs(centre[axis] - m.boundsMin[axis]) < tolerance ||
                          std::fabs(centre[axis] - m.boundsMax[axis]) < tolerance;
      if (onFace && std::fabs(n[axis]) > 0.95f) {
        on += area;
        break;
      }
    }
  }
  return on / all;
}

TEST_F(Content, NoItemLooksLikeALetterBlock) {
  const auto& block = *letters.front()->GetComponent<wh::MeshRenderer>()->mesh;
  ASSERT_GT(SurfaceOnTheBox(block), 0.6);
  for (int i = 0; i <= HighestDrawable(); ++i) {
    wh::GameObject* t = items.at(static_cast<std::size_t>(i));
    const auto& m = *t->GetComponent<wh::MeshRenderer>()->mesh;
    glm::vec3 s = m.boundsMax - m.boundsMin;
    const float flatness = std::min({s.x, s.y, s.z}) / Largest(s);
    EXPECT_FALSE(flatness > 0.75f && SurfaceOnTheBox(m) > 0.45) << t->name << " is a block";
  }
}

TEST_F(Content, EveryDrawableItemHasItsOwnShapeAndItsOwnColour) {
  // Shape: sorted extents, surface area and volume, relative to the largest extent.
  struct Signature {
    float e0, e1, area, volume;
  };
  auto sign = [](const wh::MeshData& m) {
    glm::vec3 s = m.boundsMax - m.boundsMin;
    const float big = Largest(s);
    float e[3] = {s.x / big, s.y / big, s.z / big};
    std::sort(e, e + 3);
    double area = 0, volume = 0;
    for (std::size_t k = 0; k < m.indices.size(); k += 3) {
      const glm::dvec3 a = m.vertices[m.indices[k]].position, b = m.vertices[m.indices[k + 1]].position,
                       c = m.vertices[m.indices[k + 2]].position;
      area += glm::length(glm::cross(b - a, c - a)) / 2;
      volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return Signature{e[0], e[1], static_cast<float>(area / (big * big)),
                     static_cast<float>(volume / (big * big * big))};
  };
  std::vector<Signature> shapes;
  std::vector<Lab> colours;
  for (int i = 0; i <= HighestDrawable(); ++i) {
    wh::GameObject* t = items.at(static_cast<std::size_t>(i));
    shapes.push_back(sign(*t->GetComponent<wh::MeshRenderer>()->mesh));
    colours.push_back(ToLab(glm::vec3(t->GetComponent<wh::MeshRenderer>()->colour)));
  }
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      const Signature &p = shapes[i], &q = shapes[j];
      const float d = std::max({std::fabs(p.e0 - q.e0), std::fabs(p.e1 - q.e1),
                                std::fabs(p.area - q.area) / 4, std::fabs(p.volume - q.volume)});
      EXPECT_GT(d, 0.02f) << items[i]->name << " and " << items[j]->name << " share a shape";
      // The item's own colour (paint 0) is plainly different from every other item's.
      EXPECT_GE(DeltaE2000(colours[i], colours[j]), 3.0) << items[i]->name << " and " << items[j]->name;
    }
}

// The physics wraps each item in a collider that fits its mesh: the hull of its vertices, or a
// box of its bounds, or a ball as wide as it.
TEST_F(Content, EveryItemsColliderFitsItsMesh) {
  for (wh::GameObject* t : items) {
    SCOPED_TRACE(t->name);
    const auto& m = *t->GetComponent<wh::MeshRenderer>()->mesh;
    const glm::vec3 size = m.boundsMax - m.boundsMin;
    if (auto* box = t->GetComponent<wh::BoxCollider>()) {
      EXPECT_NEAR(glm::length(box->size - size), 0.0f, 1e-4f);
    } else if (auto* ball = t->GetComponent<wh::SphereCollider>()) {
      EXPECT_NEAR(ball->radius, Largest(size) / 2, 1e-4f);
    } else {
      auto* hull = t->GetComponent<wh::MeshCollider>();
      ASSERT_NE(hull, nullptr) << "no collider";
      auto bounds = [](std::span<const glm::vec3> points) {
        std::pair<glm::vec3, glm::vec3> b{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (glm::vec3 p : points) b = {glm::min(b.first, p), glm::max(b.second, p)};
        return b;
      };
      // Wrapped around this very mesh; the physics may keep fewer points, but not lose the shape.
      const auto given = bounds(hull->points), kept = bounds(hull->hullPoints());
      EXPECT_NEAR(glm::length(given.first - m.boundsMin) + glm::length(given.second - m.boundsMax), 0.0f,
                  1e-4f);
      const float slack = 0.06f * Largest(size);
      for (int a = 0; a < 3; ++a) {
        EXPECT_LE(kept.first[a], m.boundsMin[a] + slack) << "axis " << a;
        EXPECT_GE(kept.second[a], m.boundsMax[a] - slack) << "axis " << a;
      }
    }
  }
}

}  // namespace

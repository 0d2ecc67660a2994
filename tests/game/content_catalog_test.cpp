// The item and letter catalogues: enough items for every level band, every mesh a valid closed
// solid in the unit box, and no two items alike in shape or in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/content/ItemCatalog.h"
#include "support/MeshChecks.h"

namespace {

// CIE L*a*b* of a linear RGB colour, worked out here rather than borrowed from the catalogue so
// the test does not trust the code it checks.
glm::vec3 Lab(glm::vec3 lin) {
  const glm::vec3 xyz(0.4124f * lin.r + 0.3576f * lin.g + 0.1805f * lin.b,
                      0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b,
                      0.0193f * lin.r + 0.1192f * lin.g + 0.9505f * lin.b);
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  const float fx = f(xyz.x / 0.9505f), fy = f(xyz.y), fz = f(xyz.z / 1.089f);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float DeltaE(glm::vec3 a, glm::vec3 b) {
  return glm::length(Lab(a) - Lab(b));
}

// A rotation-blind fingerprint of a fitted mesh: the two smaller extents (the largest is 1),
// how much of its box it fills, how much surface it has for that box, and how far its surface
// lies from its centre on average and how widely that spreads. Two recipes that make the same
// shape (a scaled copy, a parameter nudged by a hair) land on nearly the same fingerprint.
struct Fingerprint {
  float values[6];
};

Fingerprint Measure(const wh::MeshData& m) {
  const glm::vec3 s = m.boundsMax - m.boundsMin;
  float e[3] = {s.x, s.y, s.z};
  std::sort(e, e + 3);
  double volume = 0, area = 0;
  glm::dvec3 centre(0.0);
  auto tri = [&](std::size_t t, glm::dvec3& a, glm::dvec3& b, glm::dvec3& c) {
    a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
    c = m.vertices[m.indices[t + 2]].position;
  };
  glm::dvec3 a, b, c;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    tri(t, a, b, c);
    const double ar = glm::length(glm::cross(b - a, c - a)) / 2;
    volume += glm::dot(a, glm::cross(b, c)) / 6;
    area += ar;
    centre += ar * (a + b + c) / 3.0;
  }
  centre /= area;
  double mean = 0, square = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    tri(t, a, b, c);
    const double ar = glm::length(glm::cross(b - a, c - a)) / 2;
    const double r = glm::length((a + b + c) / 3.0 - centre);
    mean += ar * r;
    square += ar * r * r;
  }
  mean /= area;
  square /= area;
  const double box = 2.0 * (e[0] * e[1] + e[1] * e[2] + e[0] * e[2]);
  return {{e[0], e[1], static_cast<float>(volume / (e[0] * e[1] * e[2])), static_cast<float>(area / box),
           static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, square - mean * mean)))}};
}

float Difference(const Fingerprint& p, const Fingerprint& q) {
  float d = 0;
  for (int k = 0; k < 6; ++k) d = std::max(d, std::fabs(p.values[k] - q.values[k]));
  return d;
}

TEST(ItemCatalog, HoldsATemplateForEveryLevelBandWithUniqueNames) {
  const auto& items = ItemCatalog();
  ASSERT_GE(items.size(), 146u);  // levels 51 and above draw from templates 0..145
  std::set<std::string> names, ids;
  for (const ItemDef& item : items) {
    EXPECT_FALSE(item.name.empty());
    EXPECT_TRUE(names.insert(item.name).second) << "name used twice: " << item.name;
    EXPECT_TRUE(ids.insert(item.shapeId).second) << "shape id used twice: " << item.shapeId;
    EXPECT_TRUE(static_cast<bool>(item.build)) << item.name;
  }
}

// Every copy is drawn, outlined and given a physics hull from this mesh.
TEST(ItemCatalog, EveryMeshIsAClosedSolidFittedToTheUnitBox) {
  const auto& items = ItemCatalog();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + items[i].name);
    const wh::MeshData m = BuildItemMesh(static_cast<int>(i));
    ASSERT_FALSE(m.indices.empty());
    wh::ExpectValidMesh(m);
    wh::ExpectClosed(m);
    EXPECT_GT(wh::SignedVolume(m), 0.0f);
    const glm::vec3 size = m.boundsMax - m.boundsMin;
    EXPECT_NEAR(std::max({size.x, size.y, size.z}), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(m.boundsMin + m.boundsMax), 0.0f, 1e-4f) << "not centred";
    // Nothing so thin that it vanishes edge-on in the heap.
    EXPECT_GE(std::min({size.x, size.y, size.z}), 0.06f);
  }
}

TEST(ItemCatalog, MeshesAreDeterministic) {
  for (int i : {0, 3, 14, 37, 100, 145}) {
    const wh::MeshData a = BuildItemMesh(i), b = BuildItemMesh(i);
    ASSERT_EQ(a.vertices.size(), b.vertices.size()) << i;
    EXPECT_EQ(a.indices, b.indices) << i;
    for (std::size_t v = 0; v < a.vertices.size(); ++v)
      ASSERT_EQ(a.vertices[v].position, b.vertices[v].position) << i;
  }
}

TEST(ItemCatalog, IndexOutsideTheCatalogueGivesAnEmptyMesh) {
  EXPECT_TRUE(BuildItemMesh(-1).vertices.empty());
  EXPECT_TRUE(BuildItemMesh(static_cast<int>(ItemCatalog().size())).vertices.empty());
}

TEST(ItemCatalog, NoTwoItemsShareAShape) {
  const auto& items = ItemCatalog();
  std::vector<Fingerprint> prints;
  for (std::size_t i = 0; i < items.size(); ++i)
    prints.push_back(Measure(BuildItemMesh(static_cast<int>(i))));
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      EXPECT_GT(Difference(prints[i], prints[j]), 0.02f)
          << items[i].name << " and " << items[j].name << " look alike";
    }
  }
  // The six shapes of the first levels are further apart than that.
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = i + 1; j < 6; ++j)
      EXPECT_GT(Difference(prints[i], prints[j]), 0.05f) << i << " " << j;
  }
}

TEST(ItemCatalog, ColoursAreSpreadBrightAndDistinct) {
  const auto& items = ItemCatalog();
  for (const ItemDef& item : items) {
    SCOPED_TRACE(item.name);
    for (int c = 0; c < 3; ++c) {
      EXPECT_GE(item.colour[c], 0.0f);
      EXPECT_LE(item.colour[c], 1.0f);
    }
    EXPECT_GE(Lab(item.colour).x, 38.0f) << "too dark to read under soft light";
  }
  auto minimumDistance = [&](std::size_t count) {
    float least = 1e9f;
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = i + 1; j < count; ++j)
        least = std::min(least, DeltaE(items[i].colour, items[j].colour));
    return least;
  };
  // A difference of about 2 is just noticeable; these are plainly different colours, and the
  // bands of the early levels are further apart still.
  EXPECT_GE(minimumDistance(items.size()), 12.0f);
  EXPECT_GE(minimumDistance(51), 20.0f);
  EXPECT_GE(minimumDistance(6), 35.0f);
}

// The hand-picked first colours are given in sRGB; ToSrgb must give them back for the renderer.
TEST(ItemCatalog, ToSrgbGivesTheDesignedColoursBack) {
  const auto& items = ItemCatalog();
  const glm::vec3 red = ToSrgb(items[0].colour), yellowStar = ToSrgb(items[2].colour);
  EXPECT_NEAR(red.r, 0.90f, 1e-3f);
  EXPECT_NEAR(red.g, 0.12f, 1e-3f);
  EXPECT_NEAR(yellowStar.g, 0.84f, 1e-3f);
  EXPECT_NEAR(ToSrgb(glm::vec3(0.0031308f)).r, 0.04045f, 1e-4f);  // where the two pieces meet
  const glm::vec3 ends = ToSrgb(glm::vec3(0.0f, 1.0f, 2.0f));     // out of range is clamped
  EXPECT_NEAR(glm::length(ends - glm::vec3(0.0f, 1.0f, 1.0f)), 0.0f, 1e-6f);
}

// The physics takes the collider kind at its word, so a ball must be round and a box boxy.
TEST(ItemCatalog, ColliderKindsFitTheirShapes) {
  const auto& items = ItemCatalog();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Fingerprint p = Measure(BuildItemMesh(static_cast<int>(i)));
    if (items[i].collider == ItemDef::ColliderShape::Sphere) {
      EXPECT_GT(p.values[0], 0.95f) << items[i].name;
      EXPECT_NEAR(p.values[2], 3.14159f / 6, 0.03f) << items[i].name << " is not ball-like";
    }
    if (items[i].collider == ItemDef::ColliderShape::Box) {
      EXPECT_GT(p.values[2], 0.7f) << items[i].name << " is not boxy";
    }
  }
}

TEST(LetterCatalog, HoldsTheAlphabetThenTheDigitsInBrightColours) {
  const auto& letters = LetterCatalog();
  ASSERT_EQ(letters.size(), 36u);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(letters[i].glyph, 'A' + i);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(letters[26 + i].glyph, '0' + i);
  for (const LetterDef& l : letters) EXPECT_GE(Lab(l.colour).x, 55.0f) << l.glyph;
  // Neighbouring letters (as in most words) never look the same.
  for (int i = 0; i + 1 < 36; ++i)
    EXPECT_GT(DeltaE(letters[i].colour, letters[i + 1].colour), 20.0f) << letters[i].glyph;
}

TEST(LetterCatalog, LetterBlockIsAUnitClosedBlock) {
  const wh::MeshData m = BuildLetterMesh();
  wh::ExpectValidMesh(m);
  wh::ExpectClosed(m);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.boundsMax[a] - m.boundsMin[a], 1.0f, 1e-5f);
}

}  // namespace

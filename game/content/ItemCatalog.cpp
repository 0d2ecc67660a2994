// The item and letter catalogues. Sections: colours, the item catalogue, letters. The items'
// recipes are in ItemRecipes*, their building blocks in ItemShapes.
#include "game/content/ItemCatalog.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemRecipes.h"
#include "game/content/ItemShapes.h"

using wh::MeshBuilder;
using wh::MeshData;

namespace {

// --- Colours ----------------------------------------------------------------------------------

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 ToLinear(glm::vec3 srgb) {
  return {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
}

// CIE L*a*b* (D65) of a linear colour: distances there follow what the eye tells apart.
glm::vec3 Lab(glm::vec3 lin) {
  const glm::vec3 xyz(0.4124f * lin.r + 0.3576f * lin.g + 0.1805f * lin.b,
                      0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b,
                      0.0193f * lin.r + 0.1192f * lin.g + 0.9505f * lin.b);
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  const float fx = f(xyz.x / 0.9505f), fy = f(xyz.y), fz = f(xyz.z / 1.089f);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Every item keeps its own colour, so two items never differ only in shape. Each recipe wishes
// for the colour its object has in life; the wish is granted when it is far enough from every
// colour already given out (further in the early bands, which hold fewer items), and otherwise
// the nearest colour that is.
std::vector<glm::vec3> ItemColours(const std::vector<ItemRecipe>& recipes) {
  std::vector<glm::vec3> pool, poolLab;
  constexpr int kSteps = 24;
  for (int r = 0; r <= kSteps; ++r)
    for (int g = 0; g <= kSteps; ++g)
      for (int b = 0; b <= kSteps; ++b) {
        const glm::vec3 lin = ToLinear(glm::vec3(r, g, b) / static_cast<float>(kSteps));
        const glm::vec3 lab = Lab(lin);
        if (lab.x < 40.0f) continue;  // nothing near black: the heap is lit softly
        pool.push_back(lin);
        poolLab.push_back(lab);
      }
  std::vector<glm::vec3> out, taken;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const float apart = i < 6 ? 36.0f : i < 51 ? 21.0f : 12.5f;
    auto farEnough = [&](glm::vec3 lab) {
      for (glm::vec3 t : taken)
        if (glm::length(t - lab) < apart) return false;
      return true;
    };
    const glm::vec3 wish = ToLinear(recipes[i].colour), wishLab = Lab(wish);
    if (farEnough(wishLab) && wishLab.x >= 40.0f) {
      out.push_back(wish);
      taken.push_back(wishLab);
      continue;
    }
    std::size_t best = pool.size();
    float bestDistance = 1e9f;
    for (std::size_t c = 0; c < pool.size(); ++c) {
      const float d = glm::length(poolLab[c] - wishLab);
      if (d < bestDistance && farEnough(poolLab[c])) {
        best = c;
        bestDistance = d;
      }
    }
    if (best == pool.size()) best = 0;  // the catalogue test reports the clash
    out.push_back(pool[best]);
    taken.push_back(poolLab[best]);
  }
  return out;
}

std::vector<ItemRecipe> Recipes() {
  std::vector<ItemRecipe> r;
  AddFirstItems(r);
  AddKitchenItems(r);
  AddHouseholdItems(r);
  AddToyboxItems(r);
  return r;
}

}  // namespace

const std::vector<ItemDef>& ItemCatalog() {
  static const std::vector<ItemDef> catalogue = [] {
    std::vector<ItemRecipe> recipes = Recipes();
    const std::vector<glm::vec3> colours = ItemColours(recipes);
    std::vector<ItemDef> out;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      ItemRecipe& r = recipes[i];
      ItemDef d;
      d.name = r.name;
      d.shapeId = r.name;
      d.build = std::move(r.build);
      d.colour = colours[i];
      d.paints.push_back(colours[i]);
      for (glm::vec3 a : r.accents) d.paints.push_back(ToLinear(a));
      d.collider = r.collider == ItemRecipe::Collider::Box      ? ItemDef::ColliderShape::Box
                   : r.collider == ItemRecipe::Collider::Sphere ? ItemDef::ColliderShape::Sphere
                                                                : ItemDef::ColliderShape::ConvexHull;
      out.push_back(std::move(d));
    }
    return out;
  }();
  return catalogue;
}

ItemMeshes BuildItemMeshes(int index) {
  const auto& items = ItemCatalog();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  const ItemDef& def = items[static_cast<std::size_t>(index)];
  MeshData whole;
  {
    ItemShapes::FullDetail full;
    whole = def.build();
  }
  MeshData lean = def.build();
  MeshData caster;
  {
    ItemShapes::CasterDetail coarse;
    caster = def.build();
  }
  MeshBuilder::ComputeBounds(whole);
  const glm::vec3 wSize = whole.boundsMax - whole.boundsMin;
  const float extent = std::max({wSize.x, wSize.y, wSize.z});
  const glm::vec3 centre = 0.5f * (whole.boundsMin + whole.boundsMax);
  const glm::mat4 fit = glm::scale(glm::mat4(1.0f), glm::vec3(extent > 0.0f ? 1.0f / extent : 1.0f)) *
                        glm::translate(glm::mat4(1.0f), -centre);
  // The drawn mesh is stretched by a hair (a percent at most: its round parts are inscribed in
  // the full ones) to the full mesh's box, then fitted as the full one is, so the drawn copy
  // fills the box its collider has.
  auto fitted = [&](MeshData part) {
    MeshBuilder::ComputeBounds(part);
    const glm::vec3 size = part.boundsMax - part.boundsMin;
    glm::vec3 stretch(1.0f);
    for (int a = 0; a < 3; ++a)
      if (size[a] > 1e-6f) stretch[a] = wSize[a] / size[a];
    const glm::mat4 toWhole = glm::translate(glm::mat4(1.0f), whole.boundsMin) *
                              glm::scale(glm::mat4(1.0f), stretch) *
                              glm::translate(glm::mat4(1.0f), -part.boundsMin);
    // Sized up front: the drawn mesh lives as long as its template, and growing it would leave a
    // third of its bytes unused.
    MeshData out;
    out.vertices.reserve(part.vertices.size());
    out.indices.reserve(part.indices.size());
    MeshBuilder::Append(out, part, fit * toWhole);
    return out;
  };
  ItemMeshes out;
  out.mesh = fitted(std::move(lean));
  // The caster is not stretched: its corners lie on the full mesh's surface, inside the drawn
  // copy's chords, so it never shades spots on the copy's own lit side.
  out.caster.vertices.reserve(caster.vertices.size());
  out.caster.indices.reserve(caster.indices.size());
  MeshBuilder::Append(out.caster, caster, fit);
  out.hull.reserve(whole.vertices.size());
  for (const auto& v : whole.vertices) out.hull.push_back(glm::vec3(fit * glm::vec4(v.position, 1.0f)));
  return out;
}

MeshData BuildItemMesh(int index) {
  return BuildItemMeshes(index).mesh;
}

std::vector<glm::vec3> BuildItemHullPoints(int index) {
  return BuildItemMeshes(index).hull;
}

wh::Image BuildItemPalette(int index) {
  const auto& items = ItemCatalog();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  const ItemDef& item = items[static_cast<std::size_t>(index)];
  wh::Image img = wh::Image::Blank(ItemShapes::kPaints, 1);
  for (int x = 0; x < ItemShapes::kPaints; ++x) {
    const std::size_t k = static_cast<std::size_t>(x) < item.paints.size() ? static_cast<std::size_t>(x) : 0;
    const glm::vec3 c = ToSrgb(item.paints[k]);
    std::uint8_t* px = img.Pixel(x, 0);
    for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<std::uint8_t>(std::lround(c[ch] * 255.0f));
    px[3] = 255;
  }
  return img;
}

// --- Letters ----------------------------------------------------------------------------------

// The letters of a word must tell apart at a glance, so their colours were chosen together:
// fifteen colours at least 24 apart in CIEDE2000, all light enough for a dark glyph, dealt
// out by a graph colouring in which two letters are joined when a level's word holds both (or
// when they are neighbours in the alphabet). The most used letters got the liveliest colours.
// Where a letter keeps the colour of another, no authored word has both.
const std::vector<LetterDef>& LetterCatalog() {
  static const std::vector<LetterDef> letters = [] {
    struct Row {
      char glyph;
      glm::vec3 srgb;
    };
    const Row rows[] = {
        {'A', {0.0f, 0.65f, 0.0f}},  {'B', {0.9f, 0.4f, 0.0f}},   {'C', {0.95f, 0.75f, 1.0f}},
        {'D', {1.0f, 1.0f, 0.9f}},   {'E', {0.7f, 1.0f, 0.0f}},   {'F', {0.15f, 0.6f, 0.6f}},
        {'G', {1.0f, 0.25f, 0.5f}},  {'H', {0.6f, 0.55f, 0.35f}}, {'I', {1.0f, 0.7f, 0.65f}},
        {'J', {0.7f, 1.0f, 0.0f}},   {'K', {0.15f, 0.6f, 0.6f}},  {'L', {1.0f, 0.25f, 0.5f}},
        {'M', {0.6f, 0.55f, 0.35f}}, {'N', {1.0f, 0.75f, 0.0f}},  {'O', {0.75f, 0.35f, 1.0f}},
        {'P', {0.9f, 0.4f, 0.0f}},   {'Q', {0.65f, 0.9f, 1.0f}},  {'R', {0.0f, 0.95f, 0.75f}},
        {'S', {0.55f, 0.55f, 0.6f}}, {'T', {0.0f, 0.55f, 1.0f}},  {'U', {0.65f, 0.9f, 1.0f}},
        {'V', {0.0f, 0.95f, 0.75f}}, {'W', {0.0f, 0.55f, 1.0f}},  {'X', {0.0f, 0.95f, 0.75f}},
        {'Y', {1.0f, 1.0f, 0.9f}},   {'Z', {1.0f, 0.25f, 0.5f}},  {'0', {0.65f, 0.9f, 1.0f}},
        {'1', {1.0f, 1.0f, 0.9f}},   {'2', {1.0f, 0.75f, 0.0f}},  {'3', {0.55f, 0.55f, 0.6f}},
        {'4', {0.6f, 0.55f, 0.35f}}, {'5', {0.75f, 0.35f, 1.0f}}, {'6', {1.0f, 1.0f, 0.9f}},
        {'7', {0.65f, 0.9f, 1.0f}},  {'8', {0.55f, 0.55f, 0.6f}}, {'9', {0.0f, 0.95f, 0.75f}}};
    const glm::vec3 ink = ToLinear(glm::vec3(0.11f, 0.10f, 0.13f));
    std::vector<LetterDef> out;
    for (const Row& r : rows) out.push_back({r.glyph, ToLinear(r.srgb), ink});
    return out;
  }();
  return letters;
}

glm::vec3 ToSrgb(glm::vec3 linear) {
  auto encode = [](float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  };
  return {encode(linear.r), encode(linear.g), encode(linear.b)};
}

MeshData BuildLetterMesh() {
  // Three steps to a rounded edge: at the block's size on screen the chords lie within half a
  // pixel of the curve.
  return MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.18f, 3);
}

MeshData BuildLetterCaster() {
  // Two steps to a rounded edge: within two pixels of the curve, as item shadows are.
  return MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.18f, 2);
}

#include "game/content/Templates.h"

#include <memory>
#include <mutex>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRaster.h"
#include "game/content/ItemCatalog.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemCollect.h"
#include "game/match/ItemId.h"

namespace {

struct Shared {
  std::shared_ptr<const wh::MeshData> letterMesh;
  std::vector<std::shared_ptr<const wh::Image>> glyphs;
  std::vector<std::shared_ptr<const wh::MeshData>> itemMeshes;
  std::vector<std::shared_ptr<const wh::Image>> itemPalettes;
  std::vector<std::vector<glm::vec3>> itemHulls;  // the full recipe's corners, at template size
};

// Item meshes are fitted to extent 1 and copies rest at scale 0.7; this brings an item's
// largest extent a little past a letter block's (1.8 at scale 0.5): most objects are slimmer
// than a cube, and at the same extent they would look the smaller.
constexpr float kItemMeshSize = 1.45f;

wh::MeshData Scaled(wh::MeshData mesh, float k) {
  for (wh::Vertex& v : mesh.vertices) v.position *= k;
  mesh.boundsMin *= k;
  mesh.boundsMax *= k;
  return mesh;
}

// A letter must read whichever way up the block lands, so every face carries the glyph, upright
// for someone looking at that face with the block's +y (or, on the top and bottom, its -z) up.
wh::MeshData GlyphOnEveryFace(wh::MeshData mesh) {
  const glm::vec3 lo = mesh.boundsMin, size = glm::max(mesh.boundsMax - mesh.boundsMin, glm::vec3(1e-6f));
  for (wh::Vertex& v : mesh.vertices) {
    const glm::vec3 a = glm::abs(v.normal);
    glm::vec3 n(0.0f);
    if (a.x >= a.y && a.x >= a.z)
      n.x = v.normal.x > 0 ? 1.0f : -1.0f;
    else if (a.y >= a.z)
      n.y = v.normal.y > 0 ? 1.0f : -1.0f;
    else
      n.z = v.normal.z > 0 ? 1.0f : -1.0f;
    const glm::vec3 up = n.y != 0.0f ? glm::vec3(0, 0, -n.y) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::cross(up, n);
    const glm::vec3 p = (v.position - lo) / size;  // 0..1 across the block
    const float u = glm::dot(p - 0.5f, right) + 0.5f;
    const float h = glm::dot(p - 0.5f, up) + 0.5f;
    v.uv = {u, 1.0f - h};  // v counts down from the image's top row
  }
  return mesh;
}

const Shared& Content() {
  static Shared s;
  static std::once_flag once;
  std::call_once(once, [] {
    // Letter blocks are drawn larger than their unit mesh: at the small tile-bar and word-slot
    // sizes a letter must still be readable.
    wh::MeshData letter = GlyphOnEveryFace(Scaled(BuildLetterMesh(), 1.8f));
    letter.caster =
        std::make_shared<const wh::DepthMesh>(wh::GpuMesh::Welded(Scaled(BuildLetterCaster(), 1.8f)));
    s.letterMesh = std::make_shared<const wh::MeshData>(std::move(letter));
    wh::TextRaster raster;
    for (const LetterDef& l : LetterCatalog()) {
      wh::Image img = raster.RasterGlyph(static_cast<char32_t>(l.glyph), 128, glm::vec4(ToSrgb(l.ink), 1.0f));
      s.glyphs.push_back(std::make_shared<const wh::Image>(std::move(img)));
    }
    const auto& items = ItemCatalog();
    for (size_t i = 0; i < items.size(); ++i) {
      const int index = static_cast<int>(i);
      ItemMeshes built = BuildItemMeshes(index);
      wh::MeshData drawn = Scaled(std::move(built.mesh), kItemMeshSize);
      // Only the shadow pass reads a caster, and it reads it welded: holding it so keeps what a
      // later upload needs at a third of the full mesh's bytes.
      drawn.caster = std::make_shared<const wh::DepthMesh>(
          wh::GpuMesh::Welded(Scaled(std::move(built.caster), kItemMeshSize)));
      s.itemMeshes.push_back(std::make_shared<const wh::MeshData>(std::move(drawn)));
      s.itemPalettes.push_back(std::make_shared<const wh::Image>(BuildItemPalette(index)));
      for (glm::vec3& p : built.hull) p *= kItemMeshSize;
      s.itemHulls.push_back(std::move(built.hull));
    }
  });
  return s;
}

void AddBody(wh::GameObject* o) {
  auto* rb = o->AddComponent<wh::Rigidbody>();
  rb->mass = 1.0f;
}

}  // namespace

int LetterIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return 26 + (c - '0');
  return -1;
}

std::vector<wh::GameObject*> MakeLetterTemplates(wh::World& world) {
  const Shared& s = Content();
  std::vector<wh::GameObject*> out;
  const auto& letters = LetterCatalog();
  for (size_t i = 0; i < letters.size(); ++i) {
    wh::GameObject* t = world.CreateObject(std::string("Letter_") + letters[i].glyph, world.TemplateHolder());
    t->tag = copyrules::kLetterTag;
    t->transform().SetLocalScale(0.5f);
    auto* mr = t->AddComponent<wh::MeshRenderer>();
    mr->mesh = s.letterMesh;
    mr->texture = i < s.glyphs.size() ? s.glyphs[i] : nullptr;
    mr->colour = glm::vec4(ToSrgb(letters[i].colour), 1.0f);
    // Satin rather than glossy: a bright highlight stripe reads like a stroke of the glyph.
    mr->roughness = 0.75f;
    mr->specular = 0.12f;
    AddBody(t);
    auto* box = t->AddComponent<wh::BoxCollider>();
    box->size = s.letterMesh->boundsMax - s.letterMesh->boundsMin;
    box->center = (s.letterMesh->boundsMax + s.letterMesh->boundsMin) * 0.5f;
    box->SetEnabled(false);
    t->AddComponent<ItemId>();
    t->AddComponent<ItemCollect>();
    out.push_back(t);
  }
  return out;
}

std::vector<wh::GameObject*> MakeItemTemplates(wh::World& world) {
  const Shared& s = Content();
  std::vector<wh::GameObject*> out;
  const auto& items = ItemCatalog();
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemDef& def = items[i];
    const auto& mesh = s.itemMeshes[i];
    wh::GameObject* t = world.CreateObject("Item_" + std::to_string(i) + "_" + def.name, world.TemplateHolder());
    t->tag = copyrules::kItemTag;
    t->transform().SetLocalScale(0.7f);
    auto* mr = t->AddComponent<wh::MeshRenderer>();
    mr->mesh = mesh;
    mr->texture = s.itemPalettes[i];  // every part's colour
    mr->colour = glm::vec4(ToSrgb(def.colour), 1.0f);
    AddBody(t);
    // Colliders come from the recipe's full mesh, not the drawn one: a copy's physics stays the
    // same whatever detail it is drawn with.
    const std::vector<glm::vec3>& hull = s.itemHulls[i];
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!hull.empty()) lo = hi = hull.front();
    for (const glm::vec3& p : hull) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const glm::vec3 size = hi - lo;
    const glm::vec3 centre = (hi + lo) * 0.5f;
    wh::Component* collider = nullptr;
    switch (def.collider) {
      case ItemDef::ColliderShape::Box: {
        auto* b = t->AddComponent<wh::BoxCollider>();
        b->size = size;
        b->center = centre;
        collider = b;
        break;
      }
      case ItemDef::ColliderShape::Sphere: {
        auto* sp = t->AddComponent<wh::SphereCollider>();
        sp->radius = 0.5f * std::max({size.x, size.y, size.z});
        sp->center = centre;
        collider = sp;
        break;
      }
      case ItemDef::ColliderShape::ConvexHull: {
        auto* h = t->AddComponent<wh::MeshCollider>();
        h->SetPoints(hull);
        collider = h;
        break;
      }
    }
    collider->SetEnabled(false);
    t->AddComponent<ItemId>();
    t->AddComponent<ItemCollect>();
    out.push_back(t);
  }
  return out;
}

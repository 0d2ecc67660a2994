#include "game/scenes/MatchStage.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "game/match/CopyRules.h"
#include "game/match/TileBar.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/scenes/SceneKit.h"

using namespace kit;

namespace {

// --- the 3D stage ----------------------------------------------------------------------------
// The camera looks down into the tray from the bar's side; screen-right is world -x.
constexpr float kTrayX = -0.25f, kTrayZ = -6.5f;
constexpr float kTrayW = 5.0f, kTrayD = 6.6f;
constexpr float kBarZ = -10.55f, kBarY = -0.35f;
constexpr float kWordZ = -1.75f, kWordY = -0.05f;
constexpr float kSlotStep = 0.74f;
// The floor lies below the lowest height (-1) at which a continue puts pieces back.
constexpr float kFloorTop = -1.35f;

std::shared_ptr<const wh::MeshData> SharedMesh(int which) {
  static const std::shared_ptr<const wh::MeshData> meshes[] = {
      std::make_shared<const wh::MeshData>(
          wh::MeshBuilder::RoundedBox({kTrayW + 0.5f, 0.4f, kTrayD + 0.5f}, 0.18f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.3f, 0.9f, kTrayD + 0.5f}, 0.12f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({kTrayW + 1.1f, 0.9f, 0.3f}, 0.12f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.62f, 0.08f, 0.62f}, 0.1f)),
      std::make_shared<const wh::MeshData>(
          wh::MeshBuilder::RoundedBox({7 * kSlotStep + 0.3f, 0.12f, 1.0f}, 0.2f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({30.0f, 0.2f, 40.0f}, 0.0f, 1)),
  };
  return meshes[which];
}
enum Mesh { kTrayFloor, kTraySide, kTrayEnd, kSlotTile, kShelf, kGround };

wh::GameObject* Solid(wh::World& w, const std::string& name, Mesh mesh, glm::vec3 pos, glm::vec4 colour,
                      wh::GameObject* parent = nullptr) {
  wh::GameObject* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  auto* mr = o->AddComponent<wh::MeshRenderer>();
  mr->mesh = SharedMesh(mesh);
  mr->colour = colour;
  mr->roughness = 0.7f;
  mr->specular = 0.15f;
  return o;
}

void AddStaticBox(wh::GameObject* o, glm::vec3 size) {
  o->AddComponent<wh::BoxCollider>()->size = size;
}

}  // namespace

void BuildStage(wh::World& w) {
  wh::GameObject* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<wh::Camera>();
  camera->fieldOfView = 44.0f;
  camera->clearColour = {0.56f, 0.80f, 0.96f, 1.0f};
  // Framed so that, at the portrait canvas, the word board sits wholly below the HUD's top bar
  // with a strip for the combo bar under it, and the tile bar ends above the power-up bar.
  const glm::vec3 look(kTrayX, -0.7f, -6.4f);
  const glm::quat q = wh::QuatFromEuler({70.0f, 0.0f, 0.0f});
  cam->transform().SetRotation(q);
  cam->transform().SetPosition(look - (q * glm::vec3(0, 0, 1)) * 15.5f);

  wh::GameObject* light = w.CreateObject("Sun");
  light->transform().SetEulerAngles({58.0f, -25.0f, 0.0f});
  auto* sun = light->AddComponent<wh::DirectionalLight>();
  sun->shadowBoxMin = {-5.0f, -2.0f, -12.0f};
  sun->shadowBoxMax = {4.5f, 4.0f, -1.5f};

  Solid(w, "Ground", kGround, {kTrayX, kFloorTop - 0.5f, -6.0f}, {0.50f, 0.74f, 0.45f, 1.0f});
  wh::GameObject* tray = w.CreateObject("Tray");
  const glm::vec4 wood{0.96f, 0.80f, 0.58f, 1.0f}, rim{0.86f, 0.58f, 0.38f, 1.0f};
  wh::GameObject* floor = Solid(w, "Floor", kTrayFloor, {kTrayX, kFloorTop - 0.2f, kTrayZ}, wood, tray);
  AddStaticBox(floor, {kTrayW + 0.5f, 0.4f, kTrayD + 0.5f});
  const float hx = kTrayW * 0.5f + 0.2f, hz = kTrayD * 0.5f + 0.2f;
  for (float s : {-1.0f, 1.0f}) {
    wh::GameObject* side =
        Solid(w, "Side", kTraySide, {kTrayX + s * hx, kFloorTop + 0.35f, kTrayZ}, rim, tray);
    AddStaticBox(side, {0.3f, 0.9f, kTrayD + 0.5f});
    wh::GameObject* end = Solid(w, "End", kTrayEnd, {kTrayX, kFloorTop + 0.35f, kTrayZ + s * hz}, rim, tray);
    AddStaticBox(end, {kTrayW + 1.1f, 0.9f, 0.3f});
  }
  // Invisible walls above the rims keep a lively heap in the tray. A finger's ray passes
  // through them: the end ones stand between the camera and the copies along those walls.
  for (float s : {-1.0f, 1.0f}) {
    wh::GameObject* g = w.CreateObject("Guard", tray);
    g->transform().SetLocalPosition({kTrayX + s * hx, kFloorTop + 2.8f, kTrayZ});
    AddStaticBox(g, {0.3f, 4.0f, kTrayD + 0.5f});
    g->GetComponent<wh::BoxCollider>()->raycastTarget = false;
    wh::GameObject* h = w.CreateObject("Guard", tray);
    h->transform().SetLocalPosition({kTrayX, kFloorTop + 2.8f, kTrayZ + s * hz});
    AddStaticBox(h, {kTrayW + 1.1f, 4.0f, 0.3f});
    h->GetComponent<wh::BoxCollider>()->raycastTarget = false;
  }
}

// A row of 7 slots centred on the tray; slot 0 on the left of the screen (world +x).
namespace {
glm::vec3 SlotPosition(int i, float y, float z) {
  return {kTrayX + (3 - i) * kSlotStep, y, z};
}
}  // namespace

wh::GameObject* BuildTileBar(wh::World& w) {
  Solid(w, "Shelf", kShelf, {kTrayX, kBarY - 0.2f, kBarZ}, {0.42f, 0.27f, 0.62f, 1.0f});
  wh::GameObject* bar = w.CreateObject("TargetBar");
  for (int i = 0; i < copyrules::kBarSlots; ++i) {
    wh::GameObject* slot = w.CreateObject("Slot" + std::to_string(i), bar);
    slot->transform().SetLocalPosition(SlotPosition(i, kBarY + 0.12f, kBarZ));
    wh::GameObject* tile = Solid(w, "Tile", kSlotTile, {0, -0.18f, 0}, TileBar::kSlotColour, slot);
    tile->GetComponent<wh::MeshRenderer>()->texture = SlotTexture();
  }
  return bar;
}

wh::GameObject* BuildWordRow(wh::World& w) {
  Solid(w, "WordBoard", kShelf, {kTrayX, kWordY - 0.3f, kWordZ}, {0.98f, 0.62f, 0.30f, 1.0f});
  wh::GameObject* layout = w.CreateObject("LevelLayout");
  for (int i = 0; i < 7; ++i) {
    wh::GameObject* slot = Solid(w, "LetterSlot" + std::to_string(i), kSlotTile,
                                 SlotPosition(i, kWordY - 0.1f, kWordZ), {1.0f, 0.98f, 0.88f, 1.0f}, layout);
    slot->GetComponent<wh::MeshRenderer>()->texture = SlotTexture();
  }
  return layout;
}

// --- templates for effects ---------------------------------------------------------------------

wh::GameObject* MakeBurstTemplate(wh::World& w) {
  wh::GameObject* t = w.CreateObject("Match3Burst", w.TemplateHolder());
  auto* p = t->AddComponent<wh::ParticleEffect>();
  // A dense ball of big sparks flung all around that shrink as they slow: a pop, not a drizzle.
  p->burstCount = 90;
  p->lifetime = 0.5f;
  p->speedMin = 1.2f;
  p->speedMax = 3.6f;
  p->spread = 1.0f;
  p->sizeStart = 0.42f;
  p->sizeEnd = 0.04f;
  p->colours = {{1.0f, 0.86f, 0.25f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.75f, 1.0f},
                {0.45f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.62f, 0.2f, 1.0f}};
  return t;
}

wh::GameObject* MakeStarPointTemplate(wh::World& w) {
  wh::GameObject* t = w.CreateObject("StarPoint", w.TemplateHolder());
  t->AddComponent<WorldSpaceToUI>();
  return t;
}

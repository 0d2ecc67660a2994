/*
 * Builds a small physics playground in code: a walled tray, shapes dropped into it, a row of slots
 * and a panel with a button. Two local behaviours make it playable. A DemoShape passes its tap to
 * the DemoController, which tweens the shape to the next slot, and the controller also moves the
 * outline to the shape under the pointer. It works from the slot list and panel that the builder
 * hands it at the end.
 */
#include "game/scenes/DemoScene.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SharedObjects.h"

using namespace kit;

namespace {

// Outlines what the pointer rests on; a tap sends it to the next bar slot.
class DemoController : public wh::Behaviour<DemoController> {
 public:
  static constexpr const char* kTypeName = "DemoController";
  static void Describe(wh::TypeBuilder<DemoController>& t) {
    t.Field("sent", &DemoController::sent).Field("panel", &DemoController::panel);
  }
  std::vector<wh::Ref<wh::GameObject>> slots;
  wh::Ref<wh::GameObject> panel;
  wh::Ref<wh::GameObject> hovered;
  int sent = 0;

  void Start() override {
    // The panel slides in from the right with an elastic settle.
    if (panel)
      gameObject().world().GetSystem<wh::TweenSystem>()->MoveLocalX(panel.get(), 0.0f, 1.0f).SetEase(
          wh::Ease::OutElastic, 0.05f, 0.5f);
  }

  void Update() override {
    // The old outline goes first, so each early return below leaves nothing outlined.
    if (auto* o = hovered ? hovered->GetComponent<wh::OutlineEffect>() : nullptr) o->SetEnabled(false);
    hovered = nullptr;
    if (wh::Input::IsPointerOverUI()) return;
    auto hit = wh::Input::RaycastFromMainCamera(wh::Input::PointerPosition());
    if (!hit || hit->object->tag != "Shape") return;
    hovered = hit->object->ref();
    auto* o = hit->object->GetComponent<wh::OutlineEffect>();
    if (!o) o = hit->object->AddComponent<wh::OutlineEffect>();
    o->OutlineColor = {1.0f, 0.2f, 0.8f, 1.0f};
    o->OutlineWidth = 6.0f;
    o->SetEnabled(true);
  }

  void Send(wh::GameObject& shape) {
    // An empty list would make the remainder below divide by zero.
    if (slots.empty()) return;
    // The count wraps round the slots: with seven of them, the eighth tap finds sent at 7 and goes
    // to slot 0 again.
    wh::GameObject* slot = slots[static_cast<size_t>(sent % static_cast<int>(slots.size()))].get();
    ++sent;
    // From here the tweens move the shape, so the physics must no longer drive it.
    if (auto* rb = shape.GetComponent<wh::Rigidbody>()) rb->SetKinematic(true);
    for (auto& c : shape.components())
      if (c->Type().name == "BoxCollider" || c->Type().name == "SphereCollider") c->SetEnabled(false);
    shape.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    auto* tweens = shape.world().GetSystem<wh::TweenSystem>();
    tweens->MoveTo(&shape, slot->transform().position(), 0.5f).SetEase(wh::Ease::OutBounce);
    tweens->ScaleTo(&shape, 0.35f, 0.5f);
  }
};

class DemoShape : public wh::Behaviour<DemoShape> {
 public:
  static constexpr const char* kTypeName = "DemoShape";
  static void Describe(wh::TypeBuilder<DemoShape>&) {}
  void OnTap() override {
    if (auto* c = gameObject().world().FindComponent<DemoController>()) c->Send(gameObject());
  }
};

}  // namespace

void BuildDemoScene(wh::World& w) {
  wh::GameObject* cam = w.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<wh::Camera>();
  camera->fieldOfView = 45.0f;
  const glm::quat q = wh::QuatFromEuler({62.0f, 0.0f, 0.0f});
  cam->transform().SetRotation(q);
  // Backs away 14 units from (0, 0, -1) against the direction that the rotation gives to +z, so
  // that point stays in the centre of the view.
  cam->transform().SetPosition(glm::vec3(0.0f, 0.0f, -1.0f) - (q * glm::vec3(0, 0, 1)) * 14.0f);
  wh::GameObject* sun = w.CreateObject("Sun");
  sun->transform().SetEulerAngles({55.0f, -30.0f, 0.0f});
  auto* light = sun->AddComponent<wh::DirectionalLight>();
  light->shadowBoxMin = {-5, -1, -6};
  light->shadowBoxMax = {5, 5, 5};

  auto floorMesh = std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({7.0f, 0.4f, 7.0f}, 0.15f));
  auto wallMesh = std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.3f, 1.0f, 7.0f}, 0.1f));
  auto endMesh = std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({7.6f, 1.0f, 0.3f}, 0.1f));
  // The mesh and the collider get their sizes separately, so the size passed here has to match the
  // box the mesh was built with.
  auto solid = [&](const char* name, std::shared_ptr<const wh::MeshData> mesh, glm::vec3 pos, glm::vec3 size) {
    wh::GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    auto* mr = o->AddComponent<wh::MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->colour = {0.95f, 0.8f, 0.6f, 1.0f};
    o->AddComponent<wh::BoxCollider>()->size = size;
  };
  // At height 0.4 and centre -0.2 the floor's top is at y = 0, where the walls stand. Side walls
  // centred at 3.65 and 0.3 thick have their inner faces at 3.5, the floor's edge.
  solid("Floor", floorMesh, {0, -0.2f, 0}, {7.0f, 0.4f, 7.0f});
  solid("WallL", wallMesh, {-3.65f, 0.5f, 0}, {0.3f, 1.0f, 7.0f});
  solid("WallR", wallMesh, {3.65f, 0.5f, 0}, {0.3f, 1.0f, 7.0f});
  solid("WallF", endMesh, {0, 0.5f, -3.65f}, {7.6f, 1.0f, 0.3f});
  solid("WallB", endMesh, {0, 0.5f, 3.65f}, {7.6f, 1.0f, 0.3f});

  const std::shared_ptr<const wh::MeshData> meshes[] = {
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.8f, 0.8f, 0.8f}, 0.15f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::Sphere(0.42f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::Cylinder(0.4f, 0.6f, 24, 0.05f)),
  };
  // Three meshes and five colours share no factor, so the loop below goes through 15 pairings and
  // makes ten shapes of each.
  const glm::vec4 colours[] = {{0.95f, 0.35f, 0.35f, 1}, {0.35f, 0.7f, 0.95f, 1}, {0.98f, 0.82f, 0.3f, 1},
                               {0.45f, 0.85f, 0.45f, 1}, {0.75f, 0.5f, 0.95f, 1}};
  for (int i = 0; i < 150; ++i) {
    wh::GameObject* s = w.CreateObject("Shape" + std::to_string(i));
    s->tag = "Shape";
    const int kind = i % 3;
    // The whole-number division puts up to eight shapes on a layer, with layers 0.35 apart: shape
    // 0 starts at height 1.0, shape 17 at 1.7.
    s->transform().SetPosition({w.random.Range(-2.6f, 2.6f), 1.0f + 0.35f * static_cast<float>(i / 8),
                                w.random.Range(-2.6f, 2.6f)});
    s->transform().SetEulerAngles({static_cast<float>(w.random.Range(0, 180)), static_cast<float>(w.random.Range(0, 180)), 0});
    s->transform().SetLocalScale(0.7f);
    auto* mr = s->AddComponent<wh::MeshRenderer>();
    mr->mesh = meshes[kind];
    mr->colour = colours[i % 5];
    s->AddComponent<wh::Rigidbody>();
    if (kind == 1)
      s->AddComponent<wh::SphereCollider>()->radius = 0.42f;
    else
      s->AddComponent<wh::BoxCollider>()->size = kind == 0 ? glm::vec3(0.8f) : glm::vec3(0.8f, 0.6f, 0.8f);
    s->AddComponent<DemoShape>();
  }

  wh::GameObject* bar = w.CreateObject("Bar");
  std::vector<wh::Ref<wh::GameObject>> slots;
  for (int i = 0; i < 7; ++i) {
    wh::GameObject* slot = w.CreateObject("Slot" + std::to_string(i), bar);
    // Slots run from x = 3 down to -3, just outside the end wall at z = -3.65.
    slot->transform().SetPosition({3.0f - i * 1.0f, 0.8f, -4.6f});
    slots.push_back(slot->ref());
  }

  wh::GameObject* canvas = AddCanvas(w);
  wh::GameObject* panel = Ui(w, canvas, "Panel", {2000.0f, 700.0f}, {900.0f, 300.0f});
  AddImage(panel, GameSprites().panel, kWhite, true);
  Label(w, panel, "Title", "Platform demo", {0.0f, 60.0f}, {800.0f, 90.0f}, 60, kInk);
  // The callback asks for the current world when clicked instead of holding on to the one being
  // built.
  TextButton(w, panel, "Again", "DROP AGAIN", {0.0f, -60.0f}, {420.0f, 110.0f}, GameSprites().buttonGreen,
             [](const std::string&) {
               if (wh::World* world = wh::World::Current()) world->LoadScene("Demo");
             });
  auto* ctl = w.CreateObject("Demo")->AddComponent<DemoController>();
  // The controller's Start slides the panel from its offset of 2000 to 0, so these fields have to
  // be set before Start runs.
  ctl->slots = slots;
  ctl->panel = panel->ref();
}

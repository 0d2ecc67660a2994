/*
 * Builds the demo scene in code: camera and sun, a walled floor, 150 falling shapes, a row of bar
 * slots, and a panel with one button. Everything is created in the World passed in, and the
 * controller made last gets handles to the slots and the panel. RoundedWhite, Ui and Label are the
 * building blocks of the panel.
 */
#include "examples/demo/DemoScene.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SdfCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "examples/demo/DemoController.h"
#include "examples/demo/DemoShape.h"

namespace {

// The demo draws its UI from one rounded white sprite, tinted, so it needs none of the game's art.
std::shared_ptr<const wh::Sprite> RoundedWhite() {
  // The static local is drawn on the first call and shared by every image after that.
  static const std::shared_ptr<const wh::Sprite> sprite = [] {
    constexpr int kSize = 64;
    constexpr float kRadius = 20.0f;
    wh::SdfCanvas cv(kSize, kSize);
    // The half extent is 31 of 32 pixels, which leaves a one-pixel margin for the soft edge of the
    // shape.
    const glm::vec2 c(kSize * 0.5f), he(kSize * 0.5f - 1.0f);
    cv.Fill([&](glm::vec2 p) { return wh::sdf::RoundBox(p, c, he, kRadius); },
            wh::paint::Solid({1.0f, 1.0f, 1.0f, 1.0f}));
    const wh::Image img = cv.ToImage();
    auto s = std::make_shared<wh::Sprite>();
    s->name = "demo-rounded";
    s->width = img.width;
    s->height = img.height;
    s->rgba = img.rgba;
    // The corner curve ends 21 pixels in, the radius plus the margin, so a border of 22 holds it
    // whole. Slicing then stretches only the 20 pixels in the middle and the corners keep their
    // shape.
    s->border = glm::vec4(kRadius + 2.0f);
    return s;
  }();
  return sprite;
}

wh::GameObject* Ui(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos,
                   glm::vec2 size, glm::vec4 colour) {
  wh::GameObject* o = w.CreateObject(name, parent);
  auto* rt = o->AddComponent<wh::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  // A colour with zero alpha asks for a bare layout object without an image; Label uses this to
  // put a Text there instead.
  if (colour.a > 0.0f) {
    auto* img = o->AddComponent<wh::UiImage>();
    img->sprite = RoundedWhite();
    img->color = colour;
    img->type = wh::ImageType::Sliced;
  }
  return o;
}

void Label(wh::World& w, wh::GameObject* parent, const std::string& name, const std::string& text,
           glm::vec2 pos, glm::vec2 size, int fontSize, glm::vec4 colour) {
  auto* t = Ui(w, parent, name, pos, size, glm::vec4(0.0f))->AddComponent<wh::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = true;
  t->alignment = wh::TextAnchor::MiddleCenter;
}

}  // namespace

void BuildDemoScene(wh::World& w) {
  wh::GameObject* cam = w.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<wh::Camera>();
  camera->fieldOfView = 45.0f;
  const glm::quat q = wh::QuatFromEuler({62.0f, 0.0f, 0.0f});
  cam->transform().SetRotation(q);
  // Steps back 14 units along the view direction from (0, 0, -1), so the camera looks straight at
  // that point. With the pitch of 62 degrees it ends up near (0, 12.4, -7.6), above the floor.
  cam->transform().SetPosition(glm::vec3(0.0f, 0.0f, -1.0f) - (q * glm::vec3(0, 0, 1)) * 14.0f);
  wh::GameObject* sun = w.CreateObject("Sun");
  sun->transform().SetEulerAngles({55.0f, -30.0f, 0.0f});
  auto* light = sun->AddComponent<wh::DirectionalLight>();
  light->shadowBoxMin = {-5, -1, -6};
  light->shadowBoxMax = {5, 5, 5};

  auto floorMesh =
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({7.0f, 0.4f, 7.0f}, 0.15f));
  auto wallMesh = std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.3f, 1.0f, 7.0f}, 0.1f));
  auto endMesh = std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({7.6f, 1.0f, 0.3f}, 0.1f));
  // The collider is a plain box whose size is given apart from the mesh, so the two must be kept
  // equal by hand; the rounding is only visible. These objects get no Rigidbody, unlike the
  // shapes.
  auto solid = [&](const char* name, std::shared_ptr<const wh::MeshData> mesh, glm::vec3 pos,
                   glm::vec3 size) {
    wh::GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    auto* mr = o->AddComponent<wh::MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->colour = {0.95f, 0.8f, 0.6f, 1.0f};
    o->AddComponent<wh::BoxCollider>()->size = size;
  };
  // The floor's centre lies half its height below zero, which puts its top at y = 0. The walls'
  // inner faces are at 3.65 - 0.15 = 3.5, right on the floor's edge, and the end walls are 7.6
  // long to cover the side walls' ends at 3.8.
  solid("Floor", floorMesh, {0, -0.2f, 0}, {7.0f, 0.4f, 7.0f});
  solid("WallL", wallMesh, {-3.65f, 0.5f, 0}, {0.3f, 1.0f, 7.0f});
  solid("WallR", wallMesh, {3.65f, 0.5f, 0}, {0.3f, 1.0f, 7.0f});
  solid("WallF", endMesh, {0, 0.5f, -3.65f}, {7.6f, 1.0f, 0.3f});
  solid("WallB", endMesh, {0, 0.5f, 3.65f}, {7.6f, 1.0f, 0.3f});

  // Three meshes shared by all the shapes, indexed by `kind` below.
  const std::shared_ptr<const wh::MeshData> meshes[] = {
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.8f, 0.8f, 0.8f}, 0.15f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::Sphere(0.42f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::Cylinder(0.4f, 0.6f, 24, 0.05f)),
  };
  const glm::vec4 colours[] = {{0.95f, 0.35f, 0.35f, 1},
                               {0.35f, 0.7f, 0.95f, 1},
                               {0.98f, 0.82f, 0.3f, 1},
                               {0.45f, 0.85f, 0.45f, 1},
                               {0.75f, 0.5f, 0.95f, 1}};
  for (int i = 0; i < 150; ++i) {
    wh::GameObject* s = w.CreateObject("Shape" + std::to_string(i));
    // DemoController::Update outlines only objects with this tag.
    s->tag = "Shape";
    const int kind = i % 3;
    // Integer division puts eight shapes on each level, 0.35 apart: shape 17 is on level 2 at y =
    // 1.7 and the last on level 18 at y = 7.3. The range of 2.6 keeps the centres well inside the
    // walls at 3.5. Braces evaluate left to right, so x is drawn before z and the random sequence
    // stays in order.
    s->transform().SetPosition(
        {w.random.Range(-2.6f, 2.6f), 1.0f + 0.35f * static_cast<float>(i / 8), w.random.Range(-2.6f, 2.6f)});
    s->transform().SetEulerAngles(
        {static_cast<float>(w.random.Range(0, 180)), static_cast<float>(w.random.Range(0, 180)), 0});
    s->transform().SetLocalScale(0.7f);
    auto* mr = s->AddComponent<wh::MeshRenderer>();
    mr->mesh = meshes[kind];
    // Five colours against three kinds: the pairs repeat only after 15 shapes.
    mr->colour = colours[i % 5];
    s->AddComponent<wh::Rigidbody>();
    // The sizes repeat the mesh dimensions before the 0.7 scale. The cylinder gets a box around
    // it: radius 0.4 makes 0.8 across, with a height of 0.6.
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
    // The slots run from x = 3 down to x = -3 in steps of one, with slot 3 in the middle, and lie
    // outside the wall at z = -3.65. DemoController::Send fills them in this order.
    slot->transform().SetPosition({3.0f - i * 1.0f, 0.8f, -4.6f});
    slots.push_back(slot->ref());
  }

  wh::GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<wh::Canvas>();
  canvas->AddComponent<wh::RectTransform>()->sizeDelta = wh::Canvas::kReferenceSize;
  constexpr glm::vec4 kCream{1.0f, 0.97f, 0.92f, 1.0f}, kInk{0.20f, 0.13f, 0.36f, 1.0f};
  // Starts far to the side at x = 2000; DemoController::Start slides it to x = 0.
  wh::GameObject* panel = Ui(w, canvas, "Panel", {2000.0f, 700.0f}, {900.0f, 300.0f}, kCream);
  Label(w, panel, "Title", "Platform demo", {0.0f, 60.0f}, {800.0f, 90.0f}, 60, kInk);
  wh::GameObject* again =
      Ui(w, panel, "Again", {0.0f, -60.0f}, {420.0f, 110.0f}, {0.30f, 0.78f, 0.36f, 1.0f});
  // The button sits on the object that carries the image, and the label is its child, so a press
  // that hits the label still finds the button through its parents.
  auto* button = again->AddComponent<wh::Button>();
  button->transition = wh::ButtonTransition::Scale;
  Label(w, again, "Label", "DROP AGAIN", {0.0f, 4.0f}, {420.0f, 110.0f}, 46, {1.0f, 1.0f, 1.0f, 1.0f});
  auto* ctl = w.CreateObject("Demo")->AddComponent<DemoController>();
  ctl->slots = slots;
  // Without this handle DemoController::Start would skip the slide and the panel would stay at its
  // starting place.
  ctl->panel = panel->ref();
  // The button holds only a handle, so a click after the controller has gone does nothing.
  button->onClick.AddListener(
      [target = ctl->ref<DemoController>()](const std::string&) {
        if (DemoController* c = target.get()) c->DropAgain();
      },
      "Again");
}

/*
 * Keeps one shape outlined under the pointer, afresh on each Update, and moves sent shapes into
 * the bar slots in turn with tweens.
 */
#include "examples/demo/DemoController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

void DemoController::Describe(wh::TypeBuilder<DemoController>& t) {
  t.Field("sent", &DemoController::sent)
      .Field("panel", &DemoController::panel)
      .Method("DropAgain", &DemoController::DropAgain);
}

// MoveLocalX changes x alone, to 0 within a second, so the panel keeps the height the scene gave
// it.
void DemoController::Start() {
  // The panel slides in from the right with an elastic settle.
  if (panel)
    gameObject()
        .world()
        .GetSystem<wh::TweenSystem>()
        ->MoveLocalX(panel.get(), 0.0f, 1.0f)
        .SetEase(wh::Ease::OutElastic, 0.05f, 0.5f);
}

void DemoController::Update() {
  // The old outline goes off before the early returns below, so it also clears when the pointer
  // moves onto the UI or off the shapes.
  if (auto* o = hovered ? hovered->GetComponent<wh::OutlineEffect>() : nullptr) o->SetEnabled(false);
  hovered = nullptr;
  if (wh::Input::IsPointerOverUI()) return;
  auto hit = wh::Input::RaycastFromMainCamera(wh::Input::PointerPosition());
  if (!hit || hit->object->tag != "Shape") return;
  hovered = hit->object->ref();
  auto* o = hit->object->GetComponent<wh::OutlineEffect>();
  // The effect is added on the first hover and afterwards only switched on and off.
  if (!o) o = hit->object->AddComponent<wh::OutlineEffect>();
  o->OutlineColor = {1.0f, 0.2f, 0.8f, 1.0f};
  o->OutlineWidth = 6.0f;
  o->SetEnabled(true);
}

void DemoController::Send(wh::GameObject& shape) {
  if (slots.empty()) return;
  // The slots are reused in a circle: with 7 slots, the shape sent when `sent` is 9 goes to slot
  // 2.
  wh::GameObject* slot = slots[static_cast<size_t>(sent % static_cast<int>(slots.size()))].get();
  ++sent;
  // Made kinematic so that the physics does not pull against the tween that now moves the shape.
  if (auto* rb = shape.GetComponent<wh::Rigidbody>()) rb->SetKinematic(true);
  for (auto& c : shape.components())
    if (c->Type().name == "BoxCollider" || c->Type().name == "SphereCollider") c->SetEnabled(false);
  shape.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  auto* tweens = shape.world().GetSystem<wh::TweenSystem>();
  tweens->MoveTo(&shape, slot->transform().position(), 0.5f).SetEase(wh::Ease::OutBounce);
  tweens->ScaleTo(&shape, 0.35f, 0.5f);
}

void DemoController::DropAgain() {
  wh::World& world = gameObject().world();
  world.LoadScene(world.activeSceneIndex());
}

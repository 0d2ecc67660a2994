/*
 * Turns a back press into at most one button click, by searching the canvas's children from last
 * to first for an open panel with a BackAction.
 */
#include "game/ui/BackKey.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ui/BackAction.h"
#include "game/ui/Panel.h"

namespace {
// A panel counts as open from the moment it has slid most of the way in until it starts out.
constexpr float kOpenWithin = kPanelRestX * 0.25f;

void Click(const wh::Ref<wh::Button>& b) {
  if (b && b->gameObject().activeInHierarchy() && b->IsInteractable()) b->onClick.Invoke();
}
}  // namespace

void BackKey::Describe(wh::TypeBuilder<BackKey>& t) {
  t.Field("canvas", &BackKey::canvas).Field("fallback", &BackKey::fallback).Method("Press", &BackKey::Press);
}

void BackKey::Update() {
  auto* input = gameObject().world().GetSystem<wh::InputSystem>();
  if (input && input->backPressedThisFrame()) Press();
}

void BackKey::Press() {
  if (!canvas) return;
  wh::Transform& c = canvas->transform();
  for (int i = c.childCount() - 1; i >= 0; --i) {
    wh::GameObject& panel = c.GetChild(i)->gameObject();
    if (!panel.activeSelf()) continue;
    auto* action = panel.GetComponent<BackAction>();
    if (!action) continue;
    // A panel parked or still sliding far from the centre does not take the key; the search goes
    // on below it.
    if (std::abs(panel.transform().localPosition().x) > kOpenWithin) continue;
    Click(action->button);
    // Stops even if Click did nothing, so a panel with no button swallows the press and the
    // fallback stays untouched.
    return;
  }
  Click(fallback);
}

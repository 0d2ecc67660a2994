/*
 * Gathers small operations on UI objects: texts, images, panel order and moves between pivots. A
 * missing text or rect transform is passed over quietly. The callbacks given to buttons and tweens
 * hold Refs and test them first, since they may run after the object is gone.
 */
#include "game/screens/UiUtil.h"

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void SetLabel(const wh::Ref<wh::Text>& text, const std::string& value) {
  if (wh::Text* t = text.get()) t->text = value;
}

std::string LabelOf(const wh::Ref<wh::Text>& text) { return text ? text->text : std::string(); }

wh::GameObject* MakeImageObject(wh::World& world, const std::string& name, std::shared_ptr<const wh::Sprite> sprite,
                                float w, float h) {
  wh::GameObject* o = world.CreateObject(name);
  auto* rt = o->AddComponent<wh::RectTransform>();
  rt->SetSize(w, h);
  auto* img = o->AddComponent<wh::UiImage>();
  img->sprite = std::move(sprite);
  // Off, so the picture does not catch taps meant for what lies beneath it.
  img->raycastTarget = false;
  return o;
}

void SetAnchors(wh::GameObject& ui, const glm::vec2& min, const glm::vec2& max) {
  if (auto* rt = ui.GetComponent<wh::RectTransform>()) rt->SetAnchors(min, max);
}

void MoveToFront(wh::GameObject& panel) {
  panel.SetActive(true);
  panel.transform().SetAsLastSibling();
}

void BindOpener(wh::GameObject& opener, wh::GameObject& panel) {
  auto* b = opener.GetComponent<wh::Button>();
  if (!b) {
    // A button that is already there keeps its own transition.
    b = opener.AddComponent<wh::Button>();
    b->transition = wh::ButtonTransition::Scale;
  }
  wh::Ref<wh::GameObject> target = panel.ref();
  b->onClick.AddListener([target] {
    if (target) MoveToFront(*target);
  });
}

// Pads the digits first and adds the sign after: 7 gives "07", -7 gives "-07" and 123 stays "123".
std::string TwoDigits(int v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 2) s = "0" + s;
  return v < 0 ? "-" + s : s;
}

glm::vec2 CanvasPosition(wh::GameObject& ui) {
  auto* rt = ui.GetComponent<wh::RectTransform>();
  // Without a rect transform, the x and y of the world position stand in.
  return rt ? rt->WorldPivot() : glm::vec2(ui.transform().position());
}

void TweenUiTo(wh::GameObject& ui, wh::GameObject& target, float duration) {
  auto* rt = ui.GetComponent<wh::RectTransform>();
  if (!rt) return;
  // Both ends are read once here, so a target that moves during the tween is not followed.
  const glm::vec2 from = rt->WorldPivot();
  const glm::vec2 to = CanvasPosition(target);
  wh::Ref<wh::RectTransform> ref = rt->ref<wh::RectTransform>();
  ui.world().GetSystem<wh::TweenSystem>()->Value(&ui, 0.0f, 1.0f, duration, [ref, from, to](float k) {
    // From (0, 0) to (200, 100), k = 0.25 puts the pivot at (50, 25).
    if (ref) ref->SetCanvasPosition(glm::mix(from, to, k));
  });
}

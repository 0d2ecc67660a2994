#include "game/match/OutlineSelection.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"

OutlineSelection* OutlineSelection::instance = nullptr;

namespace {
bool InBar(const wh::GameObject& copy) {
  const auto* id = copy.GetComponent<ItemId>();
  return id && id->isInTileBar;
}
}  // namespace

void OutlineSelection::Describe(wh::TypeBuilder<OutlineSelection>& t) {
  t.Field("highlight", &OutlineSelection::highlight)
      .Field("selection", &OutlineSelection::selection)
      .ReadOnly("raycastHit",
                [](OutlineSelection& s) {
                  if (!s.raycastHit) return wh::Json(nullptr);
                  const wh::RaycastHit& h = *s.raycastHit;
                  // The hit keeps a plain pointer: it is shown only while that object lives.
                  const wh::GameObject* hitObject = nullptr;
                  for (const auto& o : s.gameObject().world().objects())
                    if (o.get() == h.object && !o->destroyPending()) hitObject = o.get();
                  return wh::Json{{"point", wh::ToJson(h.point)},
                                  {"normal", wh::ToJson(h.normal)},
                                  {"distance", wh::ToJson(h.distance)},
                                  {"object", wh::DescribeObjectForJson(hitObject)}};
                })
      .Field("collectables", &OutlineSelection::collectables);
}

void OutlineSelection::SetOutline(wh::GameObject* o, bool on) {
  if (!o) return;
  if (auto* outline = o->GetComponent<wh::OutlineEffect>()) outline->SetEnabled(on);
}

void OutlineSelection::Awake() { instance = this; }

void OutlineSelection::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void OutlineSelection::Tapped(wh::GameObject& copy) {
  tapped_ = copy.ref();
  tappedFrame_ = copy.world().time.frameCount;
}

const OutlineSelection::Hover& OutlineSelection::HoverNow() {
  wh::World& w = gameObject().world();
  if (!input_) {
    input_ = w.GetSystem<wh::InputSystem>();
    physics_ = wh::PhysicsSystem::Of(w);
    tweens_ = w.GetSystem<wh::TweenSystem>();
  }
  const glm::vec2 pointer = input_ ? input_->pointerPosition() : wh::Input::PointerPosition();
  const wh::Camera* cam = wh::Camera::main();
  HoverView view;
  if (cam) {
    view = {cam, cam->transform().position(), cam->transform().rotation(), cam->fieldOfView, cam->nearClip,
            cam->viewport()};
  }
  const std::uint64_t changes = physics_ ? physics_->changes() : 0;
  // The ray sees the heap as the last physics step left it, so while neither the pointer, the
  // camera nor any body has moved it finds what it found. The UI has no such count: panels
  // move by tweens, and what appears without one is caught by the refresh.
  const bool same = hoverValid_ && pointer == hoverPointer_ && view == hoverView_ && changes == hoverPhysics_ &&
                    (!tweens_ || tweens_->ActiveCount() == 0) &&
                    w.time.frameCount - hoverFrame_ < kHoverRefreshFrames;
  if (same) return hover_;
  hover_.overUi = wh::Input::IsPointerOverUI();
  hover_.hit = hover_.overUi ? std::nullopt : wh::Input::RaycastFromMainCamera(pointer);
  hoverValid_ = true;
  hoverPointer_ = pointer;
  hoverView_ = view;
  hoverPhysics_ = changes;
  hoverFrame_ = w.time.frameCount;
  ++hoverTests_;
  return hover_;
}

void OutlineSelection::Update() {
  // 1. Un-highlight last frame's copy. One that a tap sent to the bar keeps the bar's size:
  // putting it back to its tray size would show it large again for a frame on its way there.
  if (wh::GameObject* h = highlight.get()) {
    if (!InBar(*h)) h->transform().SetLocalScale(copyrules::TrayScale(*h));
    SetOutline(h, false);
    highlight = nullptr;
  }
  // 2-3. The ray through the pointer, unless the pointer is over the UI.
  if (const Hover& now = HoverNow(); !now.overUi) {
    if (const auto& hit = now.hit) {
      wh::GameObject* o = hit->object;
      highlight = o->ref();
      raycastHit = hit;
      const bool collectable = std::find(collectables.begin(), collectables.end(), o->tag) != collectables.end();
      if (!collectable || o == selection.get()) {
        highlight = nullptr;
      } else if (auto* outline = o->GetComponent<wh::OutlineEffect>()) {
        o->transform().SetLocalScale(copyrules::HighlightScale(*o));
        outline->SetEnabled(true);
      } else {
        // First frame over this copy: the outline appears; the copy grows from the next frame.
        auto* added = o->AddComponent<wh::OutlineEffect>();
        added->OutlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
        added->OutlineWidth = 5.0f;
        added->SetEnabled(true);
      }
    }
  }
  // 4. Release.
  wh::GameObject* tapped = tappedFrame_ == gameObject().world().time.frameCount ? tapped_.get() : nullptr;
  tapped_ = nullptr;
  if (wh::Input::PrimaryReleasedThisFrame()) {
    if (tapped) {
      // The ray of this frame already passes through the tapped copy. A copy it uncovered and
      // highlighted stays the highlight, so the next frame puts it back to its size.
      SetOutline(selection.get(), false);
      selection = tapped->ref();
      SetOutline(tapped, false);
      if (highlight.get() == tapped) highlight = nullptr;
    } else if (highlight) {
      SetOutline(selection.get(), false);
      selection = raycastHit && raycastHit->object ? raycastHit->object->ref() : wh::Ref<wh::GameObject>();
      SetOutline(selection.get(), false);
      highlight = nullptr;
    } else if (selection) {
      SetOutline(selection.get(), false);
      selection = nullptr;
    }
  }
}

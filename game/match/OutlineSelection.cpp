#include "game/match/OutlineSelection.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/CopyRules.h"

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

void OutlineSelection::Update() {
  // 1. Un-highlight last frame's copy.
  if (wh::GameObject* h = highlight.get()) {
    h->transform().SetLocalScale(copyrules::TrayScale(*h));
    SetOutline(h, false);
    highlight = nullptr;
  }
  // 2-3. The ray through the pointer, unless the pointer is over the UI.
  if (!wh::Input::IsPointerOverUI()) {
    if (auto hit = wh::Input::RaycastFromMainCamera(wh::Input::PointerPosition())) {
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
  if (wh::Input::PrimaryReleasedThisFrame()) {
    if (highlight) {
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

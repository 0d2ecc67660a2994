/*
 * Builds the clip, the two marks and the band as plain UI objects, then gives the band a
 * ShineMovement that does the sweeping from then on.
 */
#include "game/ui/ShineStrip.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/ui/ShineMovement.h"

namespace {
constexpr float kBandWidth = 90.0f;
constexpr glm::vec4 kBandColour{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float kSpeed = 900.0f;      // canvas units per second
constexpr float kTimeBetween = 2.5f;  // seconds

wh::GameObject* UiObject(wh::World& w, wh::GameObject* parent, const char* name, glm::vec2 pos,
                         glm::vec2 size) {
  wh::GameObject* o = w.CreateObject(name, parent);
  auto* rt = o->AddComponent<wh::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}
}  // namespace

ShineMovement* BuildShineStrip(wh::World& w, wh::GameObject* panel, const kit::Sprites& art,
                               glm::vec2 panelSize) {
  wh::GameObject* clip = UiObject(w, panel, "ShineClip", {0.0f, 0.0f}, panelSize);
  clip->AddComponent<wh::ScrollRect>();
  // A full band width beyond each side keeps the band out of view at both ends: a panel 600 wide
  // puts the marks at -390 and 390.
  const float edge = panelSize.x * 0.5f + kBandWidth;
  // Marks and band share the clip as parent, so they move together when the panel slides and the
  // world-position test still holds.
  wh::GameObject* start = UiObject(w, clip, "ShineStart", {-edge, 0.0f}, {1.0f, 1.0f});
  wh::GameObject* end = UiObject(w, clip, "ShineEnd", {edge, 0.0f}, {1.0f, 1.0f});
  wh::GameObject* band = UiObject(w, clip, "Shine", {-edge, 0.0f}, {kBandWidth, panelSize.y * 1.6f});
  auto* img = band->AddComponent<wh::UiImage>();
  img->sprite = art.white;
  img->color = kBandColour;
  // The band passes over the panel's buttons and must not take their taps.
  img->raycastTarget = false;
  auto* shine = band->AddComponent<ShineMovement>();
  shine->startPos = start->ref();
  shine->endPos = end->ref();
  shine->speed = kSpeed;
  shine->timeBetweenEachShine = kTimeBetween;
  return shine;
}

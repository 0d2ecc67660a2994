/*
 * Projects this object's position through the main camera on every update and moves the image's
 * anchors there, doing nothing while the image or the camera is missing.
 */
#include "game/match/WorldSpaceToUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "game/screens/UiUtil.h"

void WorldSpaceToUI::Describe(wh::TypeBuilder<WorldSpaceToUI>& t) { t.Field("starPic", &WorldSpaceToUI::starPic); }

void WorldSpaceToUI::Update() {
  wh::GameObject* pic = starPic.get();
  wh::Camera* cam = wh::Camera::main();
  if (!pic || !cam) return;
  const glm::vec3 p = transform().position();
  // Only x and y are taken from the object; depth is fixed at 0.
  const glm::vec3 v = cam->WorldToViewportPoint({p.x, p.y, 0.0f});
  SetAnchors(*pic, {v.x, v.y}, {v.x, v.y});
  if (auto* img = pic->GetComponent<wh::UiImage>()) img->SetEnabled(true);
}

// Keeps a star image over its star point: the image's anchors follow the viewport position of
// the point, so the image sits there offset by its own position within the anchors.
#pragma once
#include "engine/core/GameObject.h"

class WorldSpaceToUI : public wh::Behaviour<WorldSpaceToUI> {
 public:
  static constexpr const char* kTypeName = "WorldSpaceToUI";
  static void Describe(wh::TypeBuilder<WorldSpaceToUI>& t);

  wh::Ref<wh::GameObject> starPic;

  void Update() override;
};

// The menu's leaves screen: shown at the end of the menu's exit, it loads the match through the
// scene flow (whose cover plays the leaves over the load).
#pragma once
#include "engine/core/GameObject.h"

class MatchLoadScreen : public wh::Behaviour<MatchLoadScreen> {
 public:
  static constexpr const char* kTypeName = "MatchLoadScreen";
  static void Describe(wh::TypeBuilder<MatchLoadScreen>&) {}
  void OnEnable() override;
};

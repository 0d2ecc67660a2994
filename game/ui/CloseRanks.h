// A column of buttons that closes ranks: the shown rows stack from `top` down with `gap` between
// them, so a row that hides (the watch-ad offer when its count runs out) leaves no hole.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class CloseRanks : public wh::Behaviour<CloseRanks> {
 public:
  static constexpr const char* kTypeName = "CloseRanks";
  static void Describe(wh::TypeBuilder<CloseRanks>& t);

  std::vector<wh::Ref<wh::GameObject>> rows;  // top to bottom
  float top = 0.0f;                           // the first row's upper edge, parent units
  float gap = 40.0f;

  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

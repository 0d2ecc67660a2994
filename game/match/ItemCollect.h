// The tap on a copy in the play area: it goes to the end of the tile bar.
#pragma once
#include "engine/core/GameObject.h"

class ItemCollect : public wh::Behaviour<ItemCollect> {
 public:
  static constexpr const char* kTypeName = "ItemCollect";
  static void Describe(wh::TypeBuilder<ItemCollect>& t);

  void OnTap() override;
};

// The kind of a copy, and whether it stands in the tile bar. Every letter and item template
// carries one, so every copy does. Its tick puts a copy that physics threw out of the play
// area back at the world origin.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

class ItemId : public wh::Behaviour<ItemId> {
 public:
  static constexpr const char* kTypeName = "ItemId";
  static void Describe(wh::TypeBuilder<ItemId>& t);

  std::int32_t id = 0;
  bool isInTileBar = false;

  void Update() override;

  // The escape box (x and z only; height does not matter).
  static bool Escaped(const glm::vec3& p) { return p.x > 3.3f || p.x < -5.3f || p.z < -13.0f || p.z > 9.0f; }
};

// The kind of a tile-bar entry: -1 when its object no longer exists.
std::int32_t KindOf(const wh::Ref<wh::GameObject>& copy);

/*
 * Gives a copy's kind, with -1 standing both for a dead reference and for an object without this
 * component, and resets escaped copies on each tick.
 */
#include "game/match/ItemId.h"

void ItemId::Describe(wh::TypeBuilder<ItemId>& t) {
  t.Field("id", &ItemId::id).Field("isInTileBar", &ItemId::isInTileBar);
}

void ItemId::Update() {
  if (Escaped(transform().position())) transform().SetPosition({0.0f, 0.0f, 0.0f});
}

std::int32_t KindOf(const wh::Ref<wh::GameObject>& copy) {
  if (!copy) return -1;
  const ItemId* item = copy->GetComponent<ItemId>();
  return item ? item->id : -1;
}

#include "game/match/ItemCollect.h"

#include <algorithm>

#include "game/match/CopyPhysics.h"
#include "game/match/GameManager.h"
#include "game/match/ItemId.h"
#include "game/screens/MenuManager.h"
#include "game/state/SoundManager.h"

void ItemCollect::Describe(wh::TypeBuilder<ItemCollect>& t) { t.Method("OnTap", &ItemCollect::OnTap); }

void ItemCollect::OnTap() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->gameOver || MenuManager::gameIsPause) return;
  if (SoundManager::instance) SoundManager::instance->PlaySound(7);
  wh::GameObject& self = gameObject();
  // No capacity check here: a full bar is the tick's business.
  gm->tileBar.push_back(self.ref());
  auto& items = gm->itemsInCurrentLevel;
  auto it = std::find_if(items.begin(), items.end(), [&](const wh::Ref<wh::GameObject>& r) { return r.get() == &self; });
  if (it != items.end()) items.erase(it);
  if (auto* id = self.GetComponent<ItemId>()) id->isInTileBar = true;
  self.transform().SetRotation(glm::quat(1, 0, 0, 0));
  self.transform().Rotate({-68.0f, 180.0f, 0.0f});
  SetCopyKinematic(self, true);
  SetCopyColliderEnabled(self, false);
}

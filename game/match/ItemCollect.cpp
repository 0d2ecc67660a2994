/*
 * Turns a tap on a play-area copy into a tile-bar entry, unless the match is over or the game is
 * paused. The match controller takes the copy first; its flag, turn and physics are then set for
 * standing in the bar.
 */
#include "game/match/ItemCollect.h"

#include "game/match/CopyPhysics.h"
#include "game/match/GameManager.h"
#include "game/match/ItemId.h"
#include "game/match/OutlineSelection.h"
#include "game/screens/MenuManager.h"
#include "game/state/SoundEffects.h"

void ItemCollect::Describe(wh::TypeBuilder<ItemCollect>& t) { t.Method("OnTap", &ItemCollect::OnTap); }

void ItemCollect::OnTap() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->gameOver || MenuManager::gameIsPause) return;
  PlaySfx(Sfx::Pick);
  wh::GameObject& self = gameObject();
  gm->TakeIntoBar(self);
  if (auto* id = self.GetComponent<ItemId>()) id->isInTileBar = true;
  // Rotate adds to the present turn, so the reset comes first; without it the copy would keep its
  // tilt from the heap.
  self.transform().SetRotation(glm::quat(1, 0, 0, 0));
  self.transform().Rotate({-68.0f, 180.0f, 0.0f});
  SetCopyKinematic(self, true);
  SetCopyColliderEnabled(self, false);
  // With its collider off the pointer's ray no longer finds this copy; the selection must.
  if (OutlineSelection* s = OutlineSelection::instance) s->Tapped(self);
}

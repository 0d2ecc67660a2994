/*
 * Turns each saved setting into a volume once, at Start: exactly 1 gives 1.0, any other value 0.
 */
#include "game/state/SoundSettings.h"

#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

void SoundSettings::Start() {
  SoundManager* s = SoundManager::instance;
  prefmanager* p = prefmanager::instance;
  if (!s || !p) return;
  s->OnOffSound(p->Getsoundsvalue() == 1 ? 1.0f : 0.0f);
  s->OnOffMusic(p->Getmusicsvalue() == 1 ? 1.0f : 0.0f);
}

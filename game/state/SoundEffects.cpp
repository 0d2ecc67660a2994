/*
 * Forwards an effect's number to the live SoundManager, if there is one.
 */
#include "game/state/SoundEffects.h"

#include "game/state/SoundManager.h"

void PlaySfx(Sfx effect) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(static_cast<int>(effect));
}

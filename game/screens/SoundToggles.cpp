/*
 * Treats the stored value as the truth: Apply pushes it out to icons and volumes, and Toggle flips
 * it, stores it and pushes the new state out for its channel. An absent icon or sound service is
 * skipped, so the setting still changes without them.
 */
#include "game/screens/SoundToggles.h"

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiImage.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

namespace {
using Channel = SoundToggles::Channel;

// The store is read through the progress store when the scene has one; the menu may not.
std::int32_t Stored(Channel c) {
  if (prefmanager* pm = prefmanager::instance)
    return c == Channel::Music ? pm->Getmusicsvalue() : pm->Getsoundsvalue();
  // The default of 1 makes a channel with nothing stored start switched on.
  return wh::Prefs::GetInt(c == Channel::Music ? keys::kMusic : keys::kSound, 1);
}

// Chooses the place to write just as Stored chooses where to read, so the two stay in step.
void Store(Channel c, std::int32_t v) {
  if (prefmanager* pm = prefmanager::instance) {
    if (c == Channel::Music)
      pm->Setmusicsvalue(v);
    else
      pm->Setsoundsvalue(v);
    return;
  }
  wh::Prefs::SetInt(c == Channel::Music ? keys::kMusic : keys::kSound, v);
}

void Show(Channel c, bool on, const SoundToggles::Icons& icons) {
  const wh::Ref<wh::UiImage>& icon = c == Channel::Music ? icons.music : icons.sound;
  if (icon) icon->sprite = on ? icons.on : icons.off;
  if (SoundManager* s = SoundManager::instance) {
    const wh::Ref<wh::AudioSource>& source = c == Channel::Music ? s->music : s->sound;
    // Off is volume 0, not a stop.
    if (source) source->SetVolume(on ? 1.0f : 0.0f);
  }
}
}  // namespace

bool SoundToggles::IsOn(Channel channel) {
  // Anything but 1 counts as off, so toggling a stored 2 writes 1.
  return Stored(channel) == 1;
}

void SoundToggles::Apply(const Icons& icons) {
  for (Channel c : {Channel::Effects, Channel::Music}) Show(c, IsOn(c), icons);
}

void SoundToggles::Toggle(Channel channel, const Icons& icons) {
  if (SoundManager* s = SoundManager::instance) s->OpenKindButton();
  const bool on = !IsOn(channel);
  Store(channel, on ? 1 : 0);
  Show(channel, on, icons);
}

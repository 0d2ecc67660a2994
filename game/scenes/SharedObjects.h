// The objects every scene starts with: the progress store, the sound service (kept across
// loads) with its two sources and the effect table, and the camera and light of a 3D view.
#pragma once
#include "engine/core/World.h"

class SoundManager;
struct GameClips;

void AddProgressStore(wh::World& w);
// Makes the sound service; a later scene's copy removes itself when it wakes.
SoundManager* AddSoundService(wh::World& w, const GameClips& clips);
// When the scene starts, sets both sources from the saved "soundvalue" and "musicvalue".
void AddSoundSettings(wh::World& w);
wh::GameObject* AddCanvas(wh::World& w);

// The scene cover's objects: a canvas over every other that survives loads, and the leaves
// image on it. The first scene makes it; later scenes find it there.
#pragma once
#include "engine/core/World.h"

class SceneCover;

SceneCover* BuildSceneCover(wh::World& w);

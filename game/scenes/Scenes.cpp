#include "game/scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/scenes/MatchScene.h"
#include "game/scenes/StartScene.h"

void RegisterGameScenes(wh::World& world) {
  world.RegisterScene({0, "MainMenu", BuildStartScene});
  world.RegisterScene({1, "Game", BuildMatchScene});
}

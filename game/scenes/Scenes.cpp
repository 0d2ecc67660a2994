#include "game/scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/content/GameData.h"
#include "game/scenes/MatchScene.h"
#include "game/scenes/StartScene.h"

void RegisterGameScenes(wh::World& world, std::shared_ptr<const GameContent> content) {
  world.RegisterScene({0, "MainMenu", BuildStartScene});
  world.RegisterScene({1, "Game", [content](wh::World& w) { BuildMatchScene(w, *content); }});
}

std::function<void(wh::World&)> GameScenes(std::shared_ptr<const GameContent> content) {
  return [content](wh::World& world) { RegisterGameScenes(world, content); };
}

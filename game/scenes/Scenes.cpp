#include "game/scenes/Scenes.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "game/content/GameData.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MatchScene.h"

void RegisterGameScenes(wh::World& world, std::shared_ptr<const GameContent> content) {
  // Every builder draws with the content's sprites and the sound service plays its clips: a
  // content without them is refused here rather than at the first scene load.
  if (!content || !content->sprites || !content->clips)
    throw std::invalid_argument("The game content has no sprites or clips (see MakeGameMedia)");
  world.RegisterScene({0, "MainMenu", [content](wh::World& w) { BuildMainMenuScene(w, *content); }});
  world.RegisterScene({1, "Game", [content](wh::World& w) { BuildMatchScene(w, *content); }});
}

std::function<void(wh::World&)> GameScenes(std::shared_ptr<const GameContent> content) {
  return [content](wh::World& world) { RegisterGameScenes(world, content); };
}

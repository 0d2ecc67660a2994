// The editor data the scene builders read: the level records, loaded and checked once at start,
// and the sprites and sound clips, made once; all handed to the scenes (see RegisterGameScenes).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameClips.h"
#include "game/content/GameSprites.h"
#include "game/content/LevelData.h"

struct GameContent {
  std::vector<LevelRecord> levels;
  std::shared_ptr<const kit::Sprites> sprites;
  std::shared_ptr<const GameClips> clips;
};

// Where levels.json lives: in the game's data folder (see GameDataDir).
std::filesystem::path DefaultLevelsFile();
// Loads and checks the level records into `content`; on failure returns the error text and
// leaves `content` as it was.
std::optional<std::string> LoadGameContent(const std::filesystem::path& file, GameContent& content);
class MediaCache;
// Draws the sprites and makes the sound clips into `content`.
void MakeGameMedia(GameContent& content);
// The same, read back from `cache` when it holds this build's (and written to it when not).
void MakeGameMedia(GameContent& content, const MediaCache& cache);
// The shipped content, read from the default file, with its sprites and clips; an unreadable file leaves no
// levels and a log line.
std::shared_ptr<const GameContent> ShippedGameContent();

/*
 * Fills a GameContent from two sides, media that is made or cached and level records read from a
 * file, and hands it out as shared and read-only.
 */
#include "game/content/GameData.h"

#include <future>

#include "engine/app/StartTrace.h"
#include "engine/core/Log.h"
#include "game/content/DataFolder.h"
#include "game/content/MediaCache.h"

std::filesystem::path DefaultLevelsFile() {
  return GameDataDir() / "levels.json";
}

std::optional<std::string> LoadGameContent(const std::filesystem::path& file, GameContent& content) {
  LevelLoadResult r = LoadLevels(file);
  if (!r.ok()) return r.error;
  content.levels = std::move(r.records);
  return std::nullopt;
}

void MakeGameMedia(GameContent& content) {
  content.sprites = kit::MakeGameSprites();
  content.clips = MakeGameClips();
}

void MakeGameMedia(GameContent& content, const MediaCache& cache) {
  // Two workers' worth: the sounds take about as long to make as the sprites do.
  auto sprites = std::async(std::launch::async, [&cache] {
    // Runs on the worker while this thread calls Clips on the same cache, so the two calls must
    // tolerate overlapping. The worker leaves `content` alone.
    auto made = cache.Sprites();
    wh::StartTrace::Mark("sprites ready");
    return made;
  });
  content.clips = cache.Clips();
  wh::StartTrace::Mark("sounds ready");
  // Waits for the worker and rethrows here whatever it threw.
  content.sprites = sprites.get();
}

std::shared_ptr<const GameContent> ShippedGameContent() {
  auto content = std::make_shared<GameContent>();
  MakeGameMedia(*content);
  if (auto err = LoadGameContent(DefaultLevelsFile(), *content)) wh::Log("Level records not loaded: " + *err);
  return content;
}

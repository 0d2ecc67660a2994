#include "game/content/GameData.h"

#include <unistd.h>

#include "engine/core/Log.h"

namespace {
std::vector<LevelRecord>& Levels() {
  static std::vector<LevelRecord> levels;
  return levels;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}
}  // namespace

std::filesystem::path DefaultLevelsFile() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      const auto candidate = dir / "data" / "levels.json";
      if (std::filesystem::exists(candidate, ec)) return candidate;
    }
  }
  return std::filesystem::path(WH_SOURCE_DIR) / "data" / "levels.json";
}

std::optional<std::string> LoadGameLevels(const std::filesystem::path& file) {
  LevelLoadResult r = LoadLevels(file);
  if (!r.ok()) return r.error;
  Levels() = std::move(r.records);
  Loaded() = true;
  return std::nullopt;
}

const std::vector<LevelRecord>& GameLevels() {
  if (!Loaded()) {
    if (auto err = LoadGameLevels(DefaultLevelsFile())) wh::Log("Level records not loaded: " + *err);
    Loaded() = true;
  }
  return Levels();
}

void SetGameLevels(std::vector<LevelRecord> levels) {
  Levels() = std::move(levels);
  Loaded() = true;
}

#include "engine/storage/Prefs.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/DataDir.h"

namespace wh {

std::unique_ptr<StoreSystem> StoreSystem::OpenIn(const std::filesystem::path& dataDir) {
  std::string why;
  if (EnsurePrivateDir(dataDir, &why)) {
    if (auto s = KeyValueStore::Open(dataDir / "progress.db")) return std::make_unique<StoreSystem>(std::move(s));
  } else {
    Log("Cannot use the data folder " + dataDir.string() + ": " + why);
  }
  std::error_code ec;
  auto tmp = std::filesystem::temp_directory_path(ec) / ("wordheap-fallback-" + std::to_string(::getpid()));
  Log("Saved progress cannot be written to " + dataDir.string() + "; this run keeps it in " + tmp.string() +
      " only");
  EnsurePrivateDir(tmp, &why);
  auto s = KeyValueStore::Open(tmp / "progress.db");
  if (!s) throw std::runtime_error("no key-value store could be opened, not even in " + tmp.string());
  return std::make_unique<StoreSystem>(std::move(s));
}

namespace {
KeyValueStore* Store() {
  World* w = World::Current();
  StoreSystem* s = w ? w->GetSystem<StoreSystem>() : nullptr;
  if (!s) {
    static bool warned = false;
    if (!warned) Log("No key-value store is running; saved values read as their defaults");
    warned = true;
    return nullptr;
  }
  return &s->store();
}
}  // namespace

namespace Prefs {
std::int32_t GetInt(std::string_view key, std::int32_t def) {
  auto* s = Store();
  return s ? s->GetInt(key, def) : def;
}
float GetFloat(std::string_view key, float def) {
  auto* s = Store();
  return s ? s->GetFloat(key, def) : def;
}
std::string GetString(std::string_view key, std::string_view def) {
  auto* s = Store();
  return s ? s->GetString(key, def) : std::string(def);
}
bool HasKey(std::string_view key) {
  auto* s = Store();
  return s && s->HasKey(key);
}
void SetInt(std::string_view key, std::int32_t value) {
  if (auto* s = Store()) s->SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
  if (auto* s = Store()) s->SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
  if (auto* s = Store()) s->SetString(key, value);
}
void DeleteKey(std::string_view key) {
  if (auto* s = Store()) s->DeleteKey(key);
}
void Save() {
  if (auto* s = Store()) s->Save();
}
}  // namespace Prefs

}  // namespace wh

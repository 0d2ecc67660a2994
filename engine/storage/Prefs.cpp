/*
 * Picks the store a run plays on and sends the free functions of Prefs to it. OpenIn tries the
 * data folder first and then a fallback folder, whose path the StoreSystem keeps so that its
 * destructor can remove or name it. The Prefs functions look up the current world's StoreSystem on
 * each call and hold no pointer between calls. With no world, or a world without that system,
 * reads give their defaults and writes are dropped.
 */
#include "engine/storage/Prefs.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/DataDir.h"

namespace wh {

namespace fs = std::filesystem;

std::unique_ptr<StoreSystem> StoreSystem::OpenIn(const fs::path& dataDir, bool inspect) {
  const auto mode = inspect ? KeyValueStore::OpenMode::kReadOnly : KeyValueStore::OpenMode::kReadWrite;
  std::string why;
  std::error_code ec;
  // Inspecting only asks whether the folder is there, so `why` stays empty and the log line below
  // carries no reason.
  if (inspect ? fs::is_directory(dataDir, ec) : EnsurePrivateDir(dataDir, &why)) {
    if (auto s = KeyValueStore::Open(dataDir / "progress.db", mode))
      return std::make_unique<StoreSystem>(std::move(s));
  } else {
    Log("Cannot use the data folder " + dataDir.string() + (why.empty() ? "" : ": " + why));
  }
  // Reached both when the folder is refused and when the folder is usable but Open gave no store.
  const auto fallback = MakeFallbackDir(&why);
  if (!fallback) throw std::runtime_error("no key-value store could be opened: " + why);
  Log("Saved progress cannot be kept in " + dataDir.string() + "; this run keeps it in " +
      fallback->string() + " only");
  // Opened read-write even when inspecting: the fallback is separate from the player's save, so
  // that save stays untouched.
  auto s = KeyValueStore::Open(*fallback / "progress.db");
  if (!s) {
    fs::remove_all(*fallback, ec);
    throw std::runtime_error("no key-value store could be opened, not even in " + fallback->string());
  }
  return std::make_unique<StoreSystem>(std::move(s), fallback);
}

StoreSystem::~StoreSystem() {
  // Asked before the reset, which destroys the store. The store must be closed before the folder
  // goes, because its destructor still commits staged writes into the file there.
  const bool worthKeeping = !store_->empty();
  store_.reset();
  if (!fallbackDir_) return;
  if (worthKeeping) {
    Log("The progress of this run is in " + fallbackDir_->string() + " (the data folder could not be used)");
    return;
  }
  std::error_code ec;
  fs::remove_all(*fallbackDir_, ec);
  if (ec) Log("Cannot remove the temporary folder " + fallbackDir_->string() + ": " + ec.message());
}

namespace {
StoreSystem* Running() {
  World* w = World::Current();
  StoreSystem* s = w ? w->GetSystem<StoreSystem>() : nullptr;
  if (!s) {
    // Static, so the warning comes once per process, however many calls find no store.
    static bool warned = false;
    if (!warned) Log("No key-value store is running; saved values read as their defaults");
    warned = true;
  }
  return s;
}
KeyValueStore* Store() {
  StoreSystem* s = Running();
  return s ? &s->store() : nullptr;
}
}  // namespace

namespace Prefs {
std::int32_t GetInt(std::string_view key, std::int32_t def) {
  auto* s = Store();
  return s ? s->GetInt(key, def) : def;
}
float GetFloat(std::string_view key, float def) {
  StoreSystem* s = Running();
  // The finite check below sees the default too, but a default that is itself NaN or infinite is
  // still handed back unchanged.
  const float value = s ? s->store().GetFloat(key, def) : def;
  if (std::isfinite(value)) return value;
  // Once per key and store: a countdown reads its length every frame.
  if (s != nullptr && s->FirstNonFiniteRead(key)) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g); using its default, %g", static_cast<double>(value),
                  static_cast<double>(def));
    Log("storage: the saved value of \"" + std::string(key) + "\" is not a finite number " + text);
  }
  return def;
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
bool ProgressIsSaved() {
  // With no store running this is false, as writes then go nowhere.
  auto* s = Running();
  return s && !s->progressNotSaved();
}
}  // namespace Prefs

}  // namespace wh

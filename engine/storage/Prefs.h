// The game's view of the persistent key-value store: typed values under text keys, read with a
// default. Every call goes to the store of the running world (see StoreSystem); writes of one
// frame are committed together at the frame's end, and Save() writes to the device at once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/storage/KeyValueStore.h"

namespace wh {

class StoreSystem : public System {
 public:
  explicit StoreSystem(std::unique_ptr<KeyValueStore> store,
                       std::optional<std::filesystem::path> fallbackDir = {})
      : store_(std::move(store)), fallbackDir_(std::move(fallbackDir)) {}
  // Removes the fallback folder when nothing in it is worth keeping, else names it in the log.
  ~StoreSystem() override;

  // Opens the store file in `dataDir` (created owner-only). Never fails: when no file there can
  // be trusted or made, the game runs on a store in a fresh private folder (see MakeFallbackDir)
  // and says so in the log. `inspect` opens the save read-only and changes nothing on disk.
  static std::unique_ptr<StoreSystem> OpenIn(const std::filesystem::path& dataDir, bool inspect = false);

  KeyValueStore& store() { return *store_; }
  // True when this run's progress will not be kept: a read-only save, or none at all in the data
  // folder (the run plays on a throw-away store).
  bool progressNotSaved() const { return store_->readOnly() || fallbackDir_.has_value(); }
  const std::optional<std::filesystem::path>& fallbackDir() const { return fallbackDir_; }
  void EndOfFrame(World&) override { store_->EndFrame(); }
  // True the first time `key` is found holding a NaN or an infinity.
  bool FirstNonFiniteRead(std::string_view key) { return nonFiniteKeys_.insert(std::string(key)).second; }

 private:
  std::unique_ptr<KeyValueStore> store_;
  std::optional<std::filesystem::path> fallbackDir_;
  std::set<std::string, std::less<>> nonFiniteKeys_;
};

namespace Prefs {
std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
// A stored NaN or infinity reads as `def` (with a log line): no caller is ready for one, and a
// damaged or hand-edited save must not stop a countdown for ever.
float GetFloat(std::string_view key, float def = 0.0f);
std::string GetString(std::string_view key, std::string_view def = "");
bool HasKey(std::string_view key);
void SetInt(std::string_view key, std::int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void Save();
// False when the running game's changes will not be written (see StoreSystem::progressNotSaved).
bool ProgressIsSaved();
}  // namespace Prefs

}  // namespace wh

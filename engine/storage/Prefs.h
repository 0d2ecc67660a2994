// The game's view of the persistent key-value store: typed values under text keys, read with a
// default. Every call goes to the store of the running world (see StoreSystem); writes of one
// frame are committed together at the frame's end, and Save() writes to the device at once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/storage/KeyValueStore.h"

namespace wh {

class StoreSystem : public System {
 public:
  explicit StoreSystem(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}
  // Opens the store file in `dataDir` (created owner-only). Never fails: when no file can be
  // opened the game runs on a store in a temporary folder and says so in the log.
  static std::unique_ptr<StoreSystem> OpenIn(const std::filesystem::path& dataDir);

  KeyValueStore& store() { return *store_; }
  void EndOfFrame(World&) override { store_->EndFrame(); }

 private:
  std::unique_ptr<KeyValueStore> store_;
};

namespace Prefs {
std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
float GetFloat(std::string_view key, float def = 0.0f);
std::string GetString(std::string_view key, std::string_view def = "");
bool HasKey(std::string_view key);
void SetInt(std::string_view key, std::int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void Save();
}  // namespace Prefs

}  // namespace wh

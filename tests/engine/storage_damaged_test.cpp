// Saves damaged in ways that get past a first look: a header SQLite accepts over a schema it
// cannot read, a file that looks empty until it is written, a header that makes SQLite open it
// read-only, and one that passes the quick check but not the full one. Each row puts the file in
// a data folder as the player's progress.db, plays a session on it, and checks what is left: the
// damaged file kept aside byte for byte, and a fresh, sound save that the game really writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::LogHas;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

// The damaged saves, as the store's fuzz target found them, kept beside this file.
fs::path SaveSample(const std::string& name) {
  return fs::path(WH_SOURCE_DIR) / "tests" / "engine" / "storage_saves" / name;
}

// SQLite's own verdict on a file, read without the store under test.
std::string IntegrityOf(const fs::path& file) {
  std::string result = "cannot open";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

std::optional<int> RawInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1 AND kind = 1", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  static const std::regex name(R"(progress\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

struct DamagedSave {
  const char* file;
  const char* damage;
  const char* playerKeeps;
};

TEST(DamagedSave, IsKeptAsideAndTheGamePlaysOnAFreshSaveInTheDataFolder) {
  const std::vector<DamagedSave> cases = {
      {"unsupported.db", "a valid header over a schema SQLite cannot read (\"unsupported file format\")",
       "the file moved aside as it was; defaults, saved in a fresh progress.db"},
      {"malformed.db", "looks empty, but creating the table finds it malformed",
       "the file moved aside as it was; defaults, saved in a fresh progress.db"},
      {"readonly.db", "a header whose write version makes SQLite open it read-only",
       "the file moved aside as it was; defaults, saved in a fresh progress.db"},
      {"integrity.db", "our id and version, rows out of key order and NULLs in NOT NULL columns",
       "the file moved aside as it was; defaults, saved in a fresh progress.db that passes the check"},
      {"schema-nomem.db",
       "bytes that are not text in the table's definition: SQLite reads it as out of memory",
       "the file moved aside as it was; defaults, saved in a fresh progress.db"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.damage + "; the player keeps " + c.playerKeeps);
    const fs::path sample = SaveSample(c.file);
    ASSERT_TRUE(fs::is_regular_file(sample)) << sample;
    const std::string original = ReadBytes(sample);
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const fs::path file = data / "progress.db";
    WriteBytes(file, original);
    const std::size_t logStart = wh::LogLineCount();

    {
      wh::World world;
      auto* stores = world.AddSystem(wh::StoreSystem::OpenIn(data));
      EXPECT_FALSE(stores->progressNotSaved()) << "the game must not play into a throw-away store";
      EXPECT_FALSE(stores->fallbackDir().has_value());
      EXPECT_FALSE(stores->store().readOnly());
      EXPECT_EQ(stores->store().file(), file);
      EXPECT_EQ(wh::Prefs::GetInt("coinspref"), 0);
      EXPECT_EQ(wh::Prefs::GetInt("soundvalue", 1), 1);
      wh::Prefs::SetInt("coinspref", 2);
      wh::Prefs::SetInt("SavedLevel", 1);
      stores->EndOfFrame(world);
    }

    const auto aside = AsideFiles(data);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the damaged file is kept as it was found";
    EXPECT_TRUE(LogHas(logStart, {file.string(), aside[0].string(), "not a readable"}));
    EXPECT_EQ(IntegrityOf(file), "ok");
    EXPECT_EQ(RawInt(file, "coinspref"), 2);
    EXPECT_EQ(RawInt(file, "SavedLevel"), 1);

    // The next start takes the fresh save as the player's own and moves nothing more.
    auto again = wh::KeyValueStore::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->readOnly());
    EXPECT_EQ(again->GetInt("coinspref"), 2);
    EXPECT_EQ(AsideFiles(data).size(), 1u);
  }
}

// SQLite says "out of memory" both for a damaged schema and for a real shortage; only the first
// is the file's fault. With SQLite's heap capped below what opening needs, a sound save must be
// left exactly where and as it is.
TEST(DamagedSave, ARealShortageOfMemoryNeverMovesASoundSaveAside) {
  TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coinspref", 3);
    store->Save();
  }
  const std::string bytes = ReadBytes(file);
  const sqlite3_int64 before = sqlite3_hard_heap_limit64(-1);
  sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
  void* probe = sqlite3_malloc(1 << 16);
  sqlite3_free(probe);
  std::unique_ptr<wh::KeyValueStore> store;
  if (probe == nullptr) store = wh::KeyValueStore::Open(file);
  sqlite3_hard_heap_limit64(before);
  if (probe != nullptr) {
    GTEST_SKIP() << "this SQLite does not enforce its heap limit";
  }

  if (store != nullptr) {
    EXPECT_TRUE(store->readOnly()) << "nothing may be written while memory is short";
  }
  store.reset();
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
  EXPECT_TRUE(ReadBytes(file) == bytes);
  store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coinspref"), 3);
}

}  // namespace

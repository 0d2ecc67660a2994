// A nearly full disk, made with SQLite's own page limit (the writes then fail with SQLITE_FULL,
// as they do when the disk has no room): a value that does not fit is reported once, writes that
// fit go on being committed, and the value that did not fit is written once there is room.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// What is on disk, read by SQLite alone: the value's bytes as text, or nullopt when absent.
std::optional<std::string> OnDisk(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM kv WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) {
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

int LinesWith(std::size_t since, const std::string& a, const std::string& b) {
  int n = 0;
  for (const auto& line : wh::LogLines(since))
    n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  return n;
}

TEST(KeyValueStoreFullDisk, ValueThatDoesNotFitHoldsBackNothingElse) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("coinspref", 1);
  store->EndFrame();
  // No room to grow: the file keeps the pages it has.
  const std::int64_t pages = store->LimitPagesForTest(1);
  ASSERT_GT(pages, 0);

  const std::size_t logStart = wh::LogLineCount();
  const std::string big(200 * 1024, 'r');
  store->SetString("LastRewardTime", big);
  store->SetInt("coinspref", 10);  // a purchase in the same frame
  store->SetInt("hintpref", 2);
  store->EndFrame();
  EXPECT_EQ(OnDisk(file, "coinspref"), "10") << "what fits is committed";
  EXPECT_EQ(OnDisk(file, "hintpref"), "2");
  EXPECT_EQ(OnDisk(file, "LastRewardTime"), std::nullopt);
  EXPECT_TRUE(store->GetString("LastRewardTime") == big) << "the game still reads the value";

  for (int frame = 0; frame < 40; ++frame) {
    store->SetInt("coinspref", 100 + frame);
    store->EndFrame();
    ASSERT_EQ(OnDisk(file, "coinspref"), std::to_string(100 + frame)) << "frame " << frame;
  }
  EXPECT_EQ(store->pendingChanges(), 1u);
  EXPECT_EQ(LinesWith(logStart, "LastRewardTime", "cannot write"), 1) << "reported once, not once a frame";
  EXPECT_EQ(LinesWith(logStart, "cannot write", file.string()), 1);

  // Room again: the value goes out with a later frame on its own.
  store->LimitPagesForTest(1 << 30);
  int frames = 0;
  while (store->pendingChanges() > 0 && frames < 300) {
    store->EndFrame();
    ++frames;
  }
  EXPECT_EQ(store->pendingChanges(), 0u);
  EXPECT_LE(frames, 129) << "retried at least every 128 frames";
  EXPECT_TRUE(OnDisk(file, "LastRewardTime") == big);
  EXPECT_EQ(LinesWith(logStart, "LastRewardTime", "saved now"), 1);
}

TEST(KeyValueStoreFullDisk, ValueThatDidNotFitIsWrittenAtExitOrReplaced) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  const std::string big(100 * 1024, 'a');
  const std::string bigger(110 * 1024, 'b');
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->LimitPagesForTest(1);
    store->SetString("first", big);
    store->SetString("second", bigger);
    store->SetInt("SavedLevel", 3);
    store->EndFrame();
    EXPECT_EQ(OnDisk(file, "SavedLevel"), "3");
    EXPECT_EQ(store->pendingChanges(), 2u);
    // A later, smaller value for one of them fits and goes with its frame again.
    store->SetString("first", "short");
    store->EndFrame();
    EXPECT_EQ(OnDisk(file, "first"), "short");
    EXPECT_EQ(store->pendingChanges(), 1u);
    store->LimitPagesForTest(1 << 30);
  }  // closing tries what is still waiting
  EXPECT_TRUE(OnDisk(file, "second") == bigger);
  auto store = wh::KeyValueStore::Open(file);
  EXPECT_EQ(store->GetString("first"), "short");
  EXPECT_EQ(store->GetInt("SavedLevel"), 3);
}

TEST(KeyValueStoreFullDisk, NothingFitsThenEverythingIsKeptForLater) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->LimitPagesForTest(1);
  // Enough small values to need a new page: they are one frame and must stay together.
  char key[16];
  for (int i = 0; i < 400; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    store->SetInt(key, i);
  }
  store->EndFrame();
  EXPECT_EQ(OnDisk(file, "k0"), std::nullopt);
  EXPECT_EQ(OnDisk(file, "k399"), std::nullopt) << "none of the frame, rather than part of it";
  EXPECT_EQ(store->pendingChanges(), 400u);
  store->LimitPagesForTest(1 << 30);
  store->Save();
  EXPECT_EQ(store->pendingChanges(), 0u);
  EXPECT_EQ(OnDisk(file, "k0"), "0");
  EXPECT_EQ(OnDisk(file, "k399"), "399");
}

}  // namespace

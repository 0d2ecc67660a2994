/*
 * Opens a store on save files that are damaged, foreign, empty or impossible to create, and checks
 * the file modes, folder, log lines and values that result. A case builds its file with
 * WriteBytes, RawSql or a store of its own, which is closed before the store under test opens. Log
 * lines from earlier tests may still be there, so a test notes LogLineCount before Open and LogHas
 * searches from that index on.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::EnvVar;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

// The permission bits alone, without the file type. A failed stat gives 0, which no test expects,
// so a missing file shows up as a wrong mode.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}



// Runs SQL past the store, on a connection of its own. A failed ASSERT_EQ leaves only this
// function, and the caller goes on.
void RawSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The moved-aside databases, without the side files that went with them.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  // regex_match needs the whole name to fit: save.db.corrupt-20240305-140709 counts, with or
  // without a -2 after it, but not with -wal.
  static const std::regex name(R"(save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

// The parts must stand in one and the same line, in any order.
bool LogHas(std::size_t since, const std::vector<std::string>& parts) {
  for (const auto& line : wh::LogLines(since)) {
    bool all = true;
    for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

class UmaskZero : public ::testing::Test {
 protected:
  // With no umask to hide behind, only explicit modes keep the files private.
  void SetUp() override { old_ = umask(0); }
  // The umask belongs to the whole process, so tests that run later would otherwise create their
  // files with mask 0.
  void TearDown() override { umask(old_); }
  mode_t old_ = 0;
};

TEST_F(UmaskZero, SaveFileAndItsSideFilesAreOwnerOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coinspref", 1);
    store->EndFrame();
    EXPECT_EQ(Mode(file), 0600u);
    // Checked while the store is open: SQLite normally removes both files when the last connection
    // closes.
    for (const char* side : {"-wal", "-shm"}) {
      fs::path p = file;
      p += side;
      ASSERT_TRUE(fs::exists(p)) << p;
      EXPECT_EQ(Mode(p), 0600u) << p;
    }
  }
  // A save left readable by others (copied in, an older build) is tightened when opened.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(store->GetInt("coinspref"), 1);
}

// name labels a failure; make gets a path where no file exists yet and leaves the unusable save
// there.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST(KeyValueStoreFiles, UnreadableSaveIsMovedAsideAndTheGameStartsOnDefaults) {
  const std::vector<BadFile> cases = {
      {"random bytes",
       [](const fs::path& f) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(f, bytes);
       }},
      {"truncated save",
       [](const fs::path& f) {
         {
           auto store = wh::KeyValueStore::Open(f);
           for (int i = 0; i < 400; ++i) store->SetString(std::to_string(i) + "k", std::string(200, 'x'));
         }
         // 400 values of 200 characters are 80000 bytes, so the closed file must pass 40000, and
         // cutting it to 3 * 4096 + 100 = 12388 bytes is sure to lose data.
         ASSERT_GT(fs::file_size(f), 40000u);
         fs::resize_file(f, 3 * 4096 + 100);
       }},
      {"damaged save with its write-ahead log beside it",
       [](const fs::path& f) {
         fs::path wal = f;
         wal += "-wal";
         // The log is copied while the store is open and renamed back after it closes, because
         // closing can delete it.
         const fs::path kept = f.parent_path() / "kept-wal";
         {
           auto store = wh::KeyValueStore::Open(f);
           store->SetInt("coinspref", 5);
           store->EndFrame();
           fs::copy_file(wal, kept);  // as a crash would leave it
         }
         fs::rename(kept, wal);
         WriteBytes(f, std::string(4096, 'z'));
       }},
      {"another program's database",
       [](const fs::path& f) { RawSql(f, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"); }},
      {"a newer save format",
       [](const fs::path& f) {
         { wh::KeyValueStore::Open(f)->SetInt("coinspref", 5); }
         // The store that wrote the value was a temporary, already closed here, so the database is
         // sound and only its format number changes.
         RawSql(f, "PRAGMA user_version=2;");
       }},
  };
  const std::regex asideName(R"(save\.db\.corrupt-\d{8}-\d{6})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    c.make(file);
    const std::string original = ReadBytes(file);
    std::vector<std::pair<std::string, std::string>> sides;  // suffix, bytes
    for (const char* suffix : {"-wal", "-journal"}) {
      fs::path side = file;
      side += suffix;
      if (fs::exists(side)) sides.emplace_back(suffix, ReadBytes(side));
    }
    const std::size_t logStart = wh::LogLineCount();

    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    // Some cases wrote coinspref and the truncated one wrote 1k; nothing of the old save may show
    // through.
    EXPECT_FALSE(store->HasKey("coinspref"));
    EXPECT_FALSE(store->HasKey("1k"));
    EXPECT_EQ(store->GetInt("soundvalue", 1), 1);
    EXPECT_EQ(store->GetFloat("TimeSetting", 300.f), 300.f);

    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file must be left as it was";
    for (const auto& [suffix, bytes] : sides) {
      fs::path side = aside[0];
      side += suffix;
      EXPECT_TRUE(ReadBytes(side) == bytes) << "its " << suffix << " file goes with it";
    }
    EXPECT_TRUE(LogHas(logStart, {file.string(), aside[0].string(), "not a readable"}));

    // The fresh save is a working one.
    store->SetInt("coinspref", 9);
    // Closes the first store before the second opens; assignment alone would call Open while the
    // old one was still alive.
    store.reset();
    store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coinspref"), 9);
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
  }
}

TEST(KeyValueStoreFiles, AsideNameAlreadyTakenGetsACounter) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  // Take the names for this second and the next, so the store must add a counter either way.
  std::vector<fs::path> taken;
  // At 14:07:09 on 5 March 2024 the names taken end in 20240305-140709 and 20240305-140710, in
  // local time.
  for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    taken.push_back(dir.path() / (std::string("save.db.corrupt-") + stamp));
    WriteBytes(taken.back(), "older");
  }
  WriteBytes(file, std::string(4096, 'g'));

  ASSERT_NE(wh::KeyValueStore::Open(file), nullptr);
  bool found = false;
  // Which name gets the counter depends on the second in which Open ran, so the bytes may turn up
  // beside either one, but both older files must be untouched.
  for (const auto& t : taken) {
    EXPECT_EQ(ReadBytes(t), "older");
    fs::path withCounter = t;
    withCounter += "-2";
    found = found || ReadBytes(withCounter) == std::string(4096, 'g');
  }
  EXPECT_TRUE(found);
}

// An empty file is what a crash between creating the save and its first commit leaves behind,
// and it holds nothing to keep, so it is taken as a fresh save rather than a damaged one.
TEST(KeyValueStoreFiles, ZeroLengthFileIsAFreshSave) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  WriteBytes(file, "");
  const std::size_t logStart = wh::LogLineCount();
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("SavedLevel"));
    store->SetInt("SavedLevel", 4);
  }
  // Moving the file aside would have left another name in the folder and a line in the log.
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
  EXPECT_FALSE(LogHas(logStart, {"not a readable"}));
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("SavedLevel"), 4);
}

// Open is expected to return null rather than make the parent folder, and to log a line that names
// the path.
TEST(KeyValueStoreFiles, MissingFolderGivesNoStoreAndSaysWhy) {
  TempDir dir;
  const fs::path file = dir.path() / "no-such-folder" / "save.db";
  const std::size_t logStart = wh::LogLineCount();
  EXPECT_EQ(wh::KeyValueStore::Open(file), nullptr);
  EXPECT_TRUE(LogHas(logStart, {file.string(), "cannot create"}));
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The child never returns into the test framework: it leaves through _exit or a signal.
template <typename Body>
pid_t Child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

TEST(KeyValueStoreCrash, KilledMidFrameKeepsWholeFramesOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = Child([&] {
    close(ready[0]);
    auto store = wh::KeyValueStore::Open(file);
    if (!store) _exit(2);
    store->SetInt("A", 1);
    store->EndFrame();
    // The next frame: a purchase that changes A and writes B and C, killed half way.
    store->SetInt("A", 10);
    store->SetInt("B", 2);
    const char byte = 'x';
    if (write(ready[1], &byte, 1) != 1) _exit(3);
    pause();
    store->SetInt("C", 3);
    store->EndFrame();
  });
  ASSERT_GT(pid, 0);
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "child did not reach the middle of its frame";
  close(ready[0]);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("A", -1), 1);
  EXPECT_FALSE(store->HasKey("B"));
  EXPECT_FALSE(store->HasKey("C"));
}

TEST(KeyValueStoreCrash, SaveWritesTheDatabaseFileAtOnce) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  const pid_t pid = Child([&] {
    auto store = wh::KeyValueStore::Open(file);
    if (!store) _exit(2);
    store->SetInt("old", 1);
    store->EndFrame();
    store->SetInt("MY_REWARD_KEY", 150);
    store->SetString("LastRewardTime", "2024-05-01T10:00:00.0000000Z");
    store->Save();
    _exit(0);  // no destructor, no close
  });
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // Only the database file itself, not its write-ahead log: that is what Save must have filled.
  TempDir copyDir;
  const fs::path copy = copyDir.path() / "save.db";
  fs::copy_file(file, copy);
  for (const fs::path& f : {copy, file}) {
    SCOPED_TRACE(f.string());
    auto store = wh::KeyValueStore::Open(f);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("old"), 1);
    EXPECT_EQ(store->GetInt("MY_REWARD_KEY"), 150);
    EXPECT_EQ(store->GetString("LastRewardTime"), "2024-05-01T10:00:00.0000000Z");
  }
}

TEST(KeyValueStoreCrash, LockedDatabaseKeepsWritesUntilItCanCommit) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);

  // Another process holding the write lock: every commit attempt fails with "database is locked".
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const std::size_t logStart = wh::LogLineCount();
  store->SetInt("coinspref", 40);
  store->SetInt("starvalue", 3);
  // Each attempt may wait for the lock; the store must not make every frame wait.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 100; ++frame) store->EndFrame();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(store->GetInt("coinspref"), 40);
  int failures = 0;
  for (const auto& line : wh::LogLines(logStart)) {
    if (line.find("cannot write") != std::string::npos && line.find(file.string()) != std::string::npos)
      ++failures;
  }
  EXPECT_EQ(failures, 1) << "one line for the failure, not one per frame";

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->Save();
  store.reset();

  store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coinspref"), 40);
  EXPECT_EQ(store->GetInt("starvalue"), 3);
}

// A full disk, made with a file size limit in a child process: the commit fails, the game goes
// on with the values in memory, and they are written once there is room again.
TEST(KeyValueStoreCrash, FullDiskIsLoggedAndTheValuesKept) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  const std::string big(256 * 1024, 'b');
  const pid_t pid = Child([&] {
    signal(SIGXFSZ, SIG_IGN);  // fail the write with EFBIG instead of killing the process
    auto store = wh::KeyValueStore::Open(file);
    if (!store) _exit(2);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const rlimit small{64 * 1024, limit.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
    const std::size_t logStart = wh::LogLineCount();
    store->SetString("big", big);
    store->SetInt("coinspref", 7);
    store->EndFrame();
    bool logged = false;
    for (const auto& line : wh::LogLines(logStart))
      logged = logged || line.find("cannot write") != std::string::npos;
    if (!logged) _exit(4);
    if (store->GetString("big") != big || store->GetInt("coinspref") != 7) _exit(5);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    store->Save();
    _exit(0);
  });
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no store, 3: limit, 4: nothing logged, 5: values lost";

  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coinspref"), 7);
  EXPECT_TRUE(store->GetString("big") == big);
}

}  // namespace

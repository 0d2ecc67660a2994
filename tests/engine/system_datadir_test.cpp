#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/DataDir.h"

#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::EnvVar;
using testfiles::LogHas;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

unsigned Mode(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

unsigned ModeWithSticky(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

TEST(DataDir, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    std::optional<std::string> override;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/srv/saves", "/x/data", "/srv/saves"},
      {"relative/saves", std::nullopt, "relative/saves"},
      {std::nullopt, "/x/data", "/x/data/wordheap"},
      {std::nullopt, "x/data", "/home/tester/.local/share/wordheap"},  // relative: not valid XDG
      {std::nullopt, "", "/home/tester/.local/share/wordheap"},
      {std::nullopt, std::nullopt, "/home/tester/.local/share/wordheap"},
  };
  EnvVar home("HOME", "/home/tester");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected + " xdg=" + c.xdg.value_or("(unset)"));
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    std::optional<fs::path> override;
    if (c.override) override = fs::path(*c.override);
    EXPECT_EQ(wh::ResolveDataDir(override), fs::path(c.expected));
  }
}

TEST(DataDir, CreatesMissingFoldersPrivate) {
  TempDir dir;
  const mode_t old = umask(0);  // a plain create would then give 0777
  const fs::path target = dir.path() / "a" / "b" / "wordheap";
  std::string error;
  const bool ok = wh::EnsurePrivateDir(target, &error);
  umask(old);
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Mode(target), 0700u);
  // Asking again for a folder that is there is fine.
  EXPECT_TRUE(wh::EnsurePrivateDir(target, &error)) << error;
}

// A folder that exists may be one the player chose with --data-dir; it is used as it is.
TEST(DataDir, ExistingFolderKeepsItsMode) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  std::string error;
  EXPECT_TRUE(wh::EnsurePrivateDir(dir.path(), &error)) << error;
  EXPECT_EQ(Mode(dir.path()), 0755u);
}

TEST(DataDir, FileInTheWayIsReportedNotThrown) {
  TempDir dir;
  const fs::path file = dir.path() / "plain-file";
  std::ofstream(file) << "x";
  for (const fs::path& target : {file, file / "wordheap"}) {
    SCOPED_TRACE(target.string());
    std::string error;
    EXPECT_FALSE(wh::EnsurePrivateDir(target, &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_FALSE(wh::EnsurePrivateDir(target, nullptr));
  }
}

// A folder others can write lets them swap the save for a link or a file of theirs: the player's
// own is closed to 0700 with a log line; someone else's cannot be, and is named in the log.
TEST(DataDir, FolderOthersCanWriteIsClosedWhenItIsThePlayers) {
  TempDir dir;
  const fs::path mine = dir.path() / "mine";
  fs::create_directories(mine);
  ASSERT_EQ(chmod(mine.c_str(), 0777), 0);
  std::size_t logStart = wh::LogLineCount();
  std::string error;
  EXPECT_TRUE(wh::EnsurePrivateDir(mine, &error)) << error;
  EXPECT_EQ(Mode(mine), 0700u);
  EXPECT_TRUE(LogHas(logStart, {mine.string(), "0777", "now 0700"}));

  if (geteuid() != 0) GTEST_SKIP() << "a folder of another user needs root to make";
  const fs::path theirs = dir.path() / "theirs";
  fs::create_directories(theirs);
  ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 01777), 0);
  logStart = wh::LogLineCount();
  EXPECT_TRUE(wh::EnsurePrivateDir(theirs, &error)) << error;
  EXPECT_EQ(ModeWithSticky(theirs), 01777u) << "another user's folder is not changed";
  EXPECT_TRUE(LogHas(logStart, {theirs.string(), "can be written by other users", "uid 65534"}));
}

}  // namespace

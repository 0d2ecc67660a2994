#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/DataDir.h"

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

unsigned Mode(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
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

}  // namespace

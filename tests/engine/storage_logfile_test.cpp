// The developer log in the data folder: private, never through a link, bounded in memory and on
// disk, and free of the player's home folder path.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::EnvVar;
using testfiles::Mode;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

// Each test writes into a log file of its own and leaves none open behind it.
class LogFile : public ::testing::Test {
 protected:
  void SetUp() override { wh::SetLogToStderr(false); }
  void TearDown() override {
    wh::CloseLogFile();
    wh::SetLogToStderr(true);
  }
  TempDir dir;
  fs::path file = dir.path() / "wordheap.log";
};

TEST_F(LogFile, IsCreatedOwnerOnlyWhateverTheUmaskAndAnOpenOneIsClosed) {
  const mode_t old = umask(0);
  const bool opened = wh::SetLogFile(file);
  umask(old);
  ASSERT_TRUE(opened);
  wh::Log("first line");
  EXPECT_EQ(Mode(file), 0600u);
  wh::CloseLogFile();

  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  ASSERT_TRUE(wh::SetLogFile(file));
  wh::Log("second line");
  EXPECT_EQ(Mode(file), 0600u);
  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("first line\n"), std::string::npos);
  EXPECT_NE(text.find("second line\n"), std::string::npos) << "appended, not replaced";
}

TEST_F(LogFile, RotatesPastOneMegabyteKeepingOneOlderFile) {
  const fs::path older = dir.path() / "wordheap.log.1";
  // A link planted at the old file's name is replaced by the rotation, not written through.
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "victim";
  fs::create_symlink(victim, older);
  ASSERT_TRUE(wh::SetLogFile(file));
  const std::string filler(99, 'x');  // 100 bytes a line with its newline
  const int perFile = static_cast<int>(wh::kLogFileLimit / 100);
  for (int i = 0; i < perFile * 5 / 2; ++i) wh::Log(filler.substr(0, 90) + std::to_string(1000000 + i));
  wh::Log("the last line");

  EXPECT_EQ(ReadBytes(victim), "victim");
  ASSERT_TRUE(fs::is_regular_file(older)) << "the link was replaced by the older log";
  EXPECT_LE(fs::file_size(file), wh::kLogFileLimit);
  EXPECT_LE(fs::file_size(older), wh::kLogFileLimit);
  EXPECT_GT(fs::file_size(older), wh::kLogFileLimit - 200) << "rotated when full, not before";
  EXPECT_EQ(Mode(older), 0600u);
  EXPECT_EQ(Mode(file), 0600u);
  const std::string now = ReadBytes(file);
  EXPECT_EQ(now.substr(now.size() - 14), "the last line\n");
  // Two rotations happened; the first file's lines are gone, the lines of the two newest stay.
  const std::string old = ReadBytes(older);
  EXPECT_EQ(old.find(std::to_string(1000000)), std::string::npos);
  const std::string lastOld = old.substr(old.rfind('x') + 1, 7);
  const std::string firstNow = now.substr(90, 7);
  EXPECT_EQ(std::stoi(firstNow), std::stoi(lastOld) + 1) << "no line lost between the two files";
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    files += e.path().filename().string().rfind("wordheap.log", 0) == 0;
  EXPECT_EQ(files, 2u);
}

TEST_F(LogFile, MemoryKeepsTheNewestLinesUnderTheirOwnIndices) {
  const std::size_t start = wh::LogLineCount();
  const std::size_t extra = 1500;
  for (std::size_t i = 0; i < wh::kLogMemoryLines + extra; ++i) wh::Log("line " + std::to_string(start + i));
  const std::size_t end = wh::LogLineCount();
  EXPECT_EQ(end, start + wh::kLogMemoryLines + extra) << "the count goes on past the cap";

  std::size_t next = 0;
  const auto all = wh::LogLines(0, &next);
  EXPECT_EQ(all.size(), wh::kLogMemoryLines);
  EXPECT_EQ(next, end);
  EXPECT_EQ(all.back(), "line " + std::to_string(end - 1));
  EXPECT_EQ(all.front(), "line " + std::to_string(end - wh::kLogMemoryLines));

  // A reader that kept up gets exactly the lines after its index.
  const auto tail = wh::LogLines(end - 3, &next);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_EQ(tail[0], "line " + std::to_string(end - 3));
  EXPECT_EQ(next, end);
  EXPECT_TRUE(wh::LogLines(end + 10, &next).empty());
  EXPECT_EQ(next, end);
}

TEST_F(LogFile, PathsUnderTheHomeFolderAreWrittenWithATilde) {
  EnvVar home("HOME", "/home/tester/");
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"saved in /home/tester/.local/share/wordheap/progress.db",
       "saved in ~/.local/share/wordheap/progress.db"},
      {"/home/tester", "~"},
      {"moved /home/tester/a to /home/tester/b", "moved ~/a to ~/b"},
      {"(\"/home/tester/x\")", "(\"~/x\")"},
      {"/home/testers/x and /home/tester2", "/home/testers/x and /home/tester2"},  // another user's folder
      {"/srv/home/tester/x", "/srv/home/tester/x"},                                // not under $HOME
      {"no path at all", "no path at all"},
  };
  for (const auto& c : cases) EXPECT_EQ(wh::ShortenHomePaths(c.in), c.out) << c.in;
  {
    EnvVar root("HOME", "/");
    EXPECT_EQ(wh::ShortenHomePaths("/etc/x"), "/etc/x") << "a home of / shortens nothing";
  }

  ASSERT_TRUE(wh::SetLogFile(file));
  const std::size_t start = wh::LogLineCount();
  wh::Log("cannot open /home/tester/.local/share/wordheap/progress.db");
  EXPECT_EQ(wh::LogLines(start).at(0), "cannot open ~/.local/share/wordheap/progress.db");
  EXPECT_NE(ReadBytes(file).find("cannot open ~/.local/share/wordheap/progress.db\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(file).find("/home/tester"), std::string::npos);
}

// Nothing reads a FIFO planted as the log: opening it for writing would wait for ever.
TEST_F(LogFile, FifoInItsPlaceIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  const std::size_t logStart = wh::LogLineCount();
  EXPECT_FALSE(wh::SetLogFile(file));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  const auto lines = wh::LogLines(logStart);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("cannot use the log file"), std::string::npos) << lines.back();
}

}  // namespace

// OpenUrl against a stand-in opener (WH_OPEN_URL_COMMAND) that records exactly the argv it got.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/system/OpenUrl.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, which Zombies relies on when a process
// vanishes during its scan.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One temporary folder with an opener script that writes each call's argv (count first,
// NUL-separated) to its own file, renamed into place so a half-written record is never read.
class OpenUrlTest : public testing::Test {
 protected:
  void SetUp() override {
    wh::SetLogToStderr(false);
    std::string pattern = (fs::temp_directory_path() / "wh-openurl-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the new folder's path
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    opener = dir / "opener";
    WriteOpener("");
    setenv("WH_OPEN_URL_COMMAND", opener.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WH_OPEN_URL_COMMAND");
    std::error_code ec;
    fs::remove_all(dir, ec);
    wh::SetLogToStderr(true);
  }

  // The lines in before run ahead of the recording, so "sleep 1" also delays the record. $$ is the
  // shell's process id, which keeps calls apart: one address gives a call.<pid> file with "1" and
  // the address, each ended by a NUL.
  void WriteOpener(const std::string& before) {
    std::ofstream(opener)
        << "#!/bin/sh\n"
        << before << "\n"
        << "rec=\"" << dir.string() << "/call.$$\"\n"
        << "{ printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$rec.tmp\"\n"
        << "mv \"$rec.tmp\" \"$rec\"\n";
    // Without the execute permission the script could not be started as a program.
    fs::permissions(opener, fs::perms::owner_all);
  }

  // Each finished call's arguments after argv[0], as the opener received them.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> calls;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("call.", 0) != 0 || name.ends_with(".tmp")) continue;
      const std::string text = ReadFile(e.path());
      std::vector<std::string> parts;
      std::size_t at = 0;
      while (at < text.size()) {
        // Relies on the script ending every part with a NUL, the last one too; the count comes out
        // as parts[0] and the arguments follow it.
        const std::size_t end = text.find('\0', at);
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      EXPECT_FALSE(parts.empty());
      EXPECT_EQ(std::to_string(parts.size() - 1), parts[0]) << "argument count and arguments agree";
      calls.emplace_back(parts.begin() + 1, parts.end());
    }
    return calls;
  }

  // OpenUrl returns before the opener has written its record, so the folder is polled for up to 5
  // seconds. On a timeout the calls found so far are returned, which is why callers check the
  // size.
  std::vector<std::vector<std::string>> WaitForCalls(std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto calls = Calls();
    while (calls.size() < count && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      calls = Calls();
    }
    return calls;
  }

  fs::path dir, opener;
};

// Children of this process that have exited but not been reaped.
int Zombies() {
  int zombies = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string stat = ReadFile(e.path() / "stat");
    // The process name stands in parentheses and may itself hold blanks or a ")", so the last one
    // is looked for. In "12 (a) b) Z 7" the text two places after it starts with the state Z, then
    // the parent 7. Entries with no readable stat file are skipped.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state, parent;
    rest >> state >> parent;
    if (parent == self && state == "Z") ++zombies;
  }
  return zombies;
}

TEST_F(OpenUrlTest, HostileAddressesArriveAsOneUntouchedArgument) {
  // If a shell ever interpreted the second address, one of its touch commands would create this
  // file.
  const std::string marker = (dir / "pwned").string();
  const std::string urls[] = {
      "https://example.com/a b c?q=\"double\"&r='single'",
      "http://example.com/;rm -rf ~;echo $(touch " + marker + ")`touch " + marker + "`",
      "https://example.com/$HOME/${PATH}/*/?|&>x<y\\z!#",
      "HTTPS://Example.COM/ümlaut/%20/",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // Old records are removed first, or the wait below would be satisfied by the previous
    // address's call.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("call.", 0) == 0) fs::remove(e.path());
    ASSERT_TRUE(wh::OpenUrl(url));
    const auto calls = WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{url});
  }
  EXPECT_FALSE(fs::exists(marker)) << "nothing in an address is ever run";
}

TEST_F(OpenUrlTest, RefusesWhatIsNotAWebAddress) {
  // The address with a NUL inside needs its length spelled out, 20 + 1 + 4 = 25. Built from the
  // bare literal it would end at the NUL and become an ordinary address that is accepted.
  const std::string refused[] = {
      "",
      "ftp://example.com/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "example.com",
      " https://example.com",
      "-https://example.com",
      "https://",
      "http:///path",
      "https:example.com",
      "https://example.com/\nsecond line",
      std::string("https://example.com/\0tail", 25),
      "https://example.com/\x1b[31m",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    const std::size_t before = wh::LogLineCount();
    EXPECT_FALSE(wh::OpenUrl(url));
    EXPECT_FALSE(wh::WhyNotOpenable(url).empty());
    const auto lines = wh::LogLines(before);
    // Exactly one line for both calls above: OpenUrl logs the refusal, and asking WhyNotOpenable
    // adds nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  // The opener was never started for any of them: the one accepted address is the only call.
  ASSERT_TRUE(wh::OpenUrl("https://example.com/after"));
  const auto calls = WaitForCalls(1);
  // The wait ends at the first record. The extra time lets an opener started for a refused address
  // leave its record too, which would then show up in the full list.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Calls(), (std::vector<std::vector<std::string>>{{"https://example.com/after"}}));
}

TEST_F(OpenUrlTest, AMissingOpenerIsReportedNotFatal) {
  // Replaces the opener set in SetUp, so OpenUrl has to look at the variable when it is called.
  // The failed start must be known before it returns, as the result is false.
  setenv("WH_OPEN_URL_COMMAND", (dir / "no-such-opener").c_str(), 1);
  const std::size_t before = wh::LogLineCount();
  EXPECT_FALSE(wh::OpenUrl("https://example.com/"));
  const auto lines = wh::LogLines(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot start"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no-such-opener"), std::string::npos) << lines[0];
}

TEST_F(OpenUrlTest, ReturnsAtOnceAndReapsTheOpenerLater) {
  WriteOpener("sleep 1");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(wh::OpenUrl("https://example.com/slow"));
  // 300 ms is well below the opener's one second of sleep, so a call that waited for it to finish
  // would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  ASSERT_EQ(WaitForCalls(1).size(), 1u);
  // The record appears just before the script exits, so the opener may still be running or not yet
  // reaped; the count is polled until it reaches zero.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (Zombies() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Zombies(), 0) << "the finished opener is reaped without anyone waiting in the game";
}

TEST_F(OpenUrlTest, TheOpenersOutputStaysOffOurStandardOutput) {
  // Standard output may carry the automation protocol; a chatty opener must not write into it.
  WriteOpener("echo opener-on-stdout; echo opener-on-stderr >&2; read line && echo \"read:$line\"");
  const fs::path out = dir / "out", err = dir / "err";
  // Text still in our buffers has to go out now, or it could land in the files and break the check
  // that out is empty.
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(1), savedErr = dup(2);
  const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(outFd, 1);
  dup2(errFd, 2);
  // The result is kept and only asserted once the descriptors are back: a failing ASSERT leaves
  // the test at once and would leave its output redirected.
  const bool started = wh::OpenUrl("https://example.com/quiet");
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  for (int fd : {savedOut, savedErr, outFd, errFd}) close(fd);
  ASSERT_TRUE(started);
  // The script echoes before it records, so once the record is there, both lines are in the error
  // file.
  ASSERT_EQ(WaitForCalls(1).size(), 1u);
  EXPECT_EQ(ReadFile(out), "");
  const std::string errText = ReadFile(err);
  EXPECT_NE(errText.find("opener-on-stdout"), std::string::npos) << errText;
  EXPECT_NE(errText.find("opener-on-stderr"), std::string::npos) << errText;
  // "read:" is printed only if the script's read gets a line, so its absence shows that standard
  // input gave it none.
  EXPECT_EQ(errText.find("read:"), std::string::npos) << "the opener reads nothing of ours";
}

}  // namespace

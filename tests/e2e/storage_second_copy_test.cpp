// Two copies of the real game on one data folder: the second is turned away with a clear message
// unless it only looks (--inspect), and a first copy killed with SIGKILL leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::ReadFile;

// The live child processes of this test (the games it started and has not reaped).
std::vector<pid_t> ChildPids() {
  std::vector<pid_t> pids;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: comm may hold spaces, so read after its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() &&
        state != 'Z') {
      pids.push_back(std::stoi(name));
    }
  }
  return pids;
}

constexpr const char* kGetCoins = R"({"cmd":"prefs","op":"get","key":"coinspref","type":"int"})";

TEST(SecondCopy, IsRefusedWhileTheFirstPlaysAndMayOnlyInspect) {
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  const std::vector<std::string> args = {"--automation", "--headless", "--data-dir", data};

  Game first(args, dir.path() / "first.txt");
  ASSERT_TRUE(first.started());
  first.Ok(R"({"cmd":"prefs","op":"set","key":"coinspref","value":40})");
  first.Ok(R"({"cmd":"step","frames":1})");  // the frame's end commits it

  // A second player copy: nothing on stdout, the reason on stderr, a non-zero exit.
  Game second(args, dir.path() / "second.txt");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.Wait(), 3);
  EXPECT_EQ(second.RestOfOutput(), "");
  const std::string said = ReadFile(dir.path() / "second.txt");
  EXPECT_NE(said.find("another copy of the game is using " + data), std::string::npos) << said;
  EXPECT_NE(said.find("--inspect"), std::string::npos) << said;

  // An inspecting copy reads the first one's progress and says on screen that it saves nothing.
  std::vector<std::string> inspectArgs = args;
  inspectArgs.push_back("--inspect");
  {
    Game look(inspectArgs, dir.path() / "look.txt");
    ASSERT_TRUE(look.started());
    EXPECT_EQ(look.Ok(kGetCoins)["value"], 40);
    const Json notice = look.Ask(R"({"cmd":"find","path":"StoreNotice/StoreNoticeText"})");
    EXPECT_EQ(notice.value("ok", false), true) << notice.dump();
    look.Ok(R"({"cmd":"prefs","op":"set","key":"coinspref","value":999})");
    look.Ok(R"({"cmd":"step","frames":3})");
    EXPECT_EQ(look.Ok(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(look.Wait(), 0);
  }
  EXPECT_EQ(first.Ok(kGetCoins)["value"], 40);
  first.Ok(R"({"cmd":"prefs","op":"set","key":"coinspref","value":41})");
  first.Ok(R"({"cmd":"step","frames":1})");

  // Killed outright: the kernel drops the lock with the process.
  const std::vector<pid_t> running = ChildPids();
  ASSERT_EQ(running.size(), 1u) << "only the first copy is left running";
  ASSERT_EQ(kill(running[0], SIGKILL), 0);
  EXPECT_EQ(first.Wait(), -1);
  Game after(args, dir.path() / "after.txt");
  ASSERT_TRUE(after.started());
  EXPECT_EQ(after.Ok(kGetCoins)["value"], 41)
      << "the inspecting copy changed nothing; the killed one lost nothing";
  EXPECT_FALSE(after.Ask(R"({"cmd":"find","path":"StoreNotice"})").value("ok", false))
      << "a saving game shows no notice";
  after.CloseInput();
  EXPECT_EQ(after.Wait(), 0);
}

}  // namespace

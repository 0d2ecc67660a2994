// The game as a child process, driven over its automation pipes the way a test bot drives it:
// one request line out, one JSON answer back. Every end-to-end test starts its games with this.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

using Json = nlohmann::json;
inline constexpr int kAnswerTimeoutMs = 20000;

// The game as a child process: its stdin and stdout are pipes held here, its stderr goes to a
// file (the developer log must never appear on stdout).
class Game {
 public:
  Game(const std::vector<std::string>& args, const std::filesystem::path& stderrFile) {
    std::signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not kill it
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{WH_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, WH_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    if (rc != 0) pid_ = -1;
  }
  ~Game() {
    CloseInput();
    if (fromGame_ >= 0) ::close(fromGame_);
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return pid_ > 0; }

  bool Send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(toGame_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // The next line the game writes, or nullopt on timeout or end of its output.
  std::optional<std::string> ReadLine(int timeoutMs = kAnswerTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{fromGame_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(fromGame_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // One request line, one answer (a JSON object), or a failed test.
  Json Ask(const std::string& line) {
    if (!Send(line + "\n")) {
      ADD_FAILURE() << "the game no longer reads its input; last request: " << line.substr(0, 200);
      return Json::object();
    }
    auto answer = ReadLine();
    if (!answer) {
      ADD_FAILURE() << "no answer to: " << line.substr(0, 200);
      return Json::object();
    }
    Json j = Json::parse(*answer, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "not a JSON answer: " << answer->substr(0, 200);
    return j.is_object() ? j : Json::object();
  }
  Json Ok(const std::string& line) {
    Json a = Ask(line);
    EXPECT_EQ(a.value("ok", false), true) << line.substr(0, 200) << "\n -> " << a.dump();
    return a;
  }

  void CloseInput() {
    if (toGame_ >= 0) ::close(toGame_);
    toGame_ = -1;
  }

  // The exit code, or -1 if the game has not ended within the timeout (or died of a signal).
  int Wait(int timeoutMs = kAnswerTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  // Whatever the game wrote after the last line read, up to the end of its output.
  std::string RestOfOutput() {
    std::string rest;
    while (auto line = ReadLine(2000)) rest += *line + "\n";
    return rest + buffer_;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool exited_ = false;
  std::string buffer_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace e2e

#include "engine/system/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace wh {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string WhyNotOpenable(const std::string& url) {
  if (url.empty()) return "the address is empty";
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return "only http:// and https:// addresses are opened";
  }
  if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
    return "the address has no host";
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "the address contains a control character";
  return "";
}

bool OpenUrl(const std::string& url) {
  if (std::string why = WhyNotOpenable(url); !why.empty()) {
    // The address itself may be junk of any length; a short prefix is enough to find it.
    Log("open url: refused \"" + url.substr(0, 80) + (url.size() > 80 ? "…" : "") + "\": " + why);
    return false;
  }
  const char* overridden = std::getenv("WH_OPEN_URL_COMMAND");
  const std::string program = overridden && *overridden ? overridden : "xdg-open";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Our standard output may be the automation protocol's channel: whatever the opener prints
  // goes to standard error instead, and it reads nothing of ours.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The browser outlives us; it must not inherit the save database or the log file.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  std::string arg0 = program, arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    Log("open url: cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  // Waiting for exactly this child on a side thread: it never blocks a frame and never reaps
  // a child that some other part of the program is waiting for.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace wh

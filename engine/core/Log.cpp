/*
 * Sends each line, with home paths shortened and line breaks replaced, to stderr, the open file
 * and a bounded queue in memory, in that order. One mutex guards the shared state, and the helpers
 * that take a LogState expect it to be held already. The file is optional: a descriptor of -1
 * means there is none, and lines then go only to the other two places.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace wh {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::size_t base = 0;  // the index of lines.front()
  int fd = -1;
  std::filesystem::path file;
  std::uintmax_t fileSize = 0;
  bool toStderr = true;
};
// Being a function-local static, the state is built on first use, so logging also works while
// other globals are still being initialised.
LogState& State() {
  static LogState s;
  return s;
}

// Characters that can continue a path; ShortenHomePaths uses them to tell a whole folder name from
// part of a longer one.
bool PathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '/' || c == '~' || c == '+';
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted call wrote nothing and is repeated; a short write moves `done` on and the
    // loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The log file is the player's alone: never a link planted in its place, never someone else's
// file, and 0600 whatever the umask. Returns -1 with the reason in `why`.
int OpenLogFile(const std::filesystem::path& file, std::uintmax_t* size, std::string* why) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a reader; it is cleared again once
  // the file is accepted. The mode given here applies only to a newly created file, hence the
  // fchmod further down for an existing one.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    *why = errno == ELOOP ? "it is a symbolic link, and the game does not follow links in its data folder"
                          : std::strerror(errno);
    return -1;
  }
  // The checks use the open descriptor rather than the path, so the file examined is the one that
  // will be written.
  struct stat st {};
  std::string refusal;
  if (::fstat(fd, &st) != 0) {
    refusal = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "it is not a plain file";
  } else if (st.st_uid != ::geteuid()) {
    refusal = "it belongs to another user";
  } else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
    refusal = std::string("cannot make it owner-only: ") + std::strerror(errno);
  }
  if (!refusal.empty()) {
    ::close(fd);
    *why = refusal;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

void Remember(LogState& s, std::string text) {
  s.lines.push_back(std::move(text));
  // Raising base with each dropped line keeps the indexes stable: after 10001 lines base is 1, and
  // the front line still has index 1.
  while (s.lines.size() > kLogMemoryLines) {
    s.lines.pop_front();
    ++s.base;
  }
}

// Called with the mutex held. Keeps one older file: enough to see what led up to a problem,
// bounded on disk however long the game runs.
void Rotate(LogState& s) {
  ::close(s.fd);
  s.fd = -1;
  std::filesystem::path old = s.file;
  old += ".1";
  // rename() replaces a link at the old name rather than writing through it.
  if (::rename(s.file.c_str(), old.c_str()) != 0) {
    // Without the rename the file would only grow: start it again instead.
    ::unlink(s.file.c_str());
  }
  std::string why;
  s.fd = OpenLogFile(s.file, &s.fileSize, &why);
  if (s.fd < 0) {
    const std::string line = "cannot start a new log file " + ShortenHomePaths(s.file.string()) + ": " + why;
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Log would lock the mutex a second time, so the message is stored directly.
    Remember(s, line);
  }
}

void WriteToFile(LogState& s, const std::string& text) {
  if (s.fd < 0) return;
  const std::string bytes = text + '\n';
  // An empty file is not rotated, so a single line longer than the limit is still written. With
  // 1048570 bytes on disk, a 10-byte line would pass 1048576 and goes to the new file instead.
  if (s.fileSize > 0 && s.fileSize + bytes.size() > kLogFileLimit) Rotate(s);
  // Rotate leaves -1 here if the new file could not be opened.
  if (s.fd < 0) return;
  if (WriteAll(s.fd, bytes)) s.fileSize += bytes.size();
}

}  // namespace

std::string ShortenHomePaths(std::string_view text) {
  const char* homeEnv = std::getenv("HOME");
  std::string_view home = homeEnv != nullptr ? homeEnv : "";
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  // With HOME unset, relative or just "/", the text is returned unchanged; "/" alone would match
  // at every separator.
  if (home.size() < 2 || home.front() != '/') return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // With a home of /home/u, "/home/u/x" becomes "~/x", while "/home/u2" and "/mnt/home/u" stay
    // as they are because a path character touches the match.
    const std::size_t at = text.find(home, i);
    if (at == std::string_view::npos) break;
    const std::size_t end = at + home.size();
    // Only a whole path: the home folder at the start of one, followed by a separator or its end.
    const bool startsPath = at == 0 || !PathChar(text[at - 1]);
    const bool endsFolder = end == text.size() || text[end] == '/' || !PathChar(text[end]);
    out.append(text.substr(i, at - i));
    if (startsPath && endsFolder) {
      out += '~';
    } else {
      out.append(home);
    }
    i = end;
  }
  out.append(text.substr(i));
  return out;
}

void Log(std::string_view line) {
  std::string text = ShortenHomePaths(line);
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  WriteToFile(s, text);
  Remember(s, std::move(text));
}

bool SetLogFile(const std::filesystem::path& file) {
  auto& s = State();
  std::string why;
  {
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = OpenLogFile(file, &s.fileSize, &why);
    if (s.fd >= 0) {
      s.file = file;
      for (const auto& l : s.lines) WriteToFile(s, l);
      return true;
    }
  }
  // The lock has been released by the end of the block above, which matters because Log takes it
  // again.
  Log("cannot use the log file " + file.string() + ": " + why + "; the log goes to stderr only");
  return false;
}

void CloseLogFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

std::vector<std::string> LogLines(std::size_t since, std::size_t* next) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const std::size_t end = s.base + s.lines.size();
  if (next != nullptr) *next = end;
  // With base 5 and three lines held, end is 8: asking from 2 gives all three, from 7 the last
  // one, and from 8 nothing.
  const std::size_t from = std::max(since, s.base);
  if (from >= end) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(from - s.base), s.lines.end()};
}

std::size_t LogLineCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.base + s.lines.size();
}

void SetLogToStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

}  // namespace wh

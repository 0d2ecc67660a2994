#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace wh {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::ofstream file;
  bool toStderr = true;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log(std::string_view line) {
  std::string text(line);
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  if (s.file.is_open()) {
    s.file << text << '\n';
    s.file.flush();
  }
  s.lines.push_back(std::move(text));
}

void SetLogFile(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.file.open(file, std::ios::app);
  if (!s.file.is_open()) {
    std::fprintf(stderr, "cannot open log file %s\n", file.string().c_str());
    return;
  }
  for (const auto& l : s.lines) s.file << l << '\n';
  s.file.flush();
}

std::vector<std::string> LogLines(std::size_t since) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (since >= s.lines.size()) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(since), s.lines.end()};
}

std::size_t LogLineCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.lines.size();
}

void SetLogToStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

}  // namespace wh

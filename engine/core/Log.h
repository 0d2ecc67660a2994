// Developer log: one line per call, to stderr and to wordheap.log in the data folder.
// Lines are also kept in memory so tests and the automation protocol can read them back.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

// Writes one line (a trailing newline is added; embedded newlines are turned into spaces).
void Log(std::string_view line);

// Opens (appends to) the log file; lines logged before this are written to it too.
void SetLogFile(const std::filesystem::path& file);

// Lines logged since the start of the process, from index `since` on.
std::vector<std::string> LogLines(std::size_t since = 0);
std::size_t LogLineCount();

// When false, lines are not echoed to stderr (tests that log a lot). Default true.
void SetLogToStderr(bool on);

}  // namespace wh

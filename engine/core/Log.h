// Developer log: one line per call, to stderr and to wordheap.log in the data folder.
// Lines are also kept in memory so tests and the automation protocol can read them back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

// Only the newest lines stay in memory; each line keeps the index it was given, so a reader that
// asks "from index N" still gets the lines it missed (or, when it fell too far behind, the oldest
// that are left).
inline constexpr std::size_t kLogMemoryLines = 10000;
// On disk the log is rotated past this size: wordheap.log becomes wordheap.log.1 (replacing the
// older one) and a new wordheap.log starts.
inline constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

// Writes one line (a trailing newline is added; embedded newlines are turned into spaces). Paths
// under the player's home folder are written with "~" in its place.
void Log(std::string_view line);

// Opens (appends to) the log file, created owner-only and never through a symbolic link; lines
// still in memory are written to it too. Returns false (the log then goes to stderr and memory
// only) when the file cannot be used; the reason is logged.
bool SetLogFile(const std::filesystem::path& file);
// Stops writing the log file (tests, a read-only inspection).
void CloseLogFile();

// Lines from index `since` on (index 0 is the first line of the process). `next`, when given,
// receives the index to ask from next time.
std::vector<std::string> LogLines(std::size_t since = 0, std::size_t* next = nullptr);
// The number of lines logged since the start of the process (not only those still in memory).
std::size_t LogLineCount();

// When false, lines are not echoed to stderr (tests that log a lot). Default true.
void SetLogToStderr(bool on);

// `text` with the home folder ($HOME) of each absolute path under it written as "~".
std::string ShortenHomePaths(std::string_view text);

}  // namespace wh

// Reading a data file that ships with the game or is named on the command line (levels today;
// the wheel, calendar and ad settings when they come). Every such file goes through here so that
// none of them can be turned against the game: only a regular file is read, never more than a
// cap, and a file that cannot be read is named with what it is.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

class DataFile {
 public:
  // Far above any file the game ships, far below what would hurt to hold in memory.
  static constexpr std::size_t kMaxBytes = 4u << 20;

  // The whole of `file`, or nullopt with `*error` set to "file: what is wrong". `kind` names the
  // file in the message ("level file"). A FIFO, a device, a socket or a folder is refused
  // without waiting on it, and so is a file of more than `maxBytes`.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string_view kind,
                                         std::string* error, std::size_t maxBytes = kMaxBytes);
};

}  // namespace wh

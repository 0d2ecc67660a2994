// The files of one save on disk: the database and the side files SQLite keeps beside it. Nothing
// here follows a symbolic link or touches a file that is not the player's own.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

class StoreFile {
 public:
  enum class Access { kReadWrite, kReadOnly, kRefused };

  static constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

  // Creates the file owner-only when it is missing (SQLite gives its side files the mode of the
  // database file, so they are private too) and tightens an existing one. kReadOnly when the
  // file exists but cannot be written (a read-only file or folder, a read-only disk); kRefused,
  // with the reason in `why`, for a link, anything but a plain file of the player's, or a save
  // that neither exists nor can be made. `wantReadOnly` never creates or writes anything.
  static Access Prepare(const std::filesystem::path& file, bool wantReadOnly, std::string* why);

  // Renames the file to "<name>.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3"... when taken), and its side
  // files with it: a WAL may hold the newest part of the damaged save, and left beside the fresh
  // file SQLite would throw it away.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* why);

  static std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix);
  static bool Exists(const std::filesystem::path& p);
};

}  // namespace wh

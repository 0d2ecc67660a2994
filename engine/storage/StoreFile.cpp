/*
 * Decides how the files of a save may be opened, and renames them out of the way as a group.
 * Prepare checks the side files, then probes the database read-write and, if permissions forbid
 * that, read-only. It closes its descriptors at once, so its answer is an access level and not an
 * open file. Both operations give their reason through `why`, which must point to a string.
 */
#include "engine/storage/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "engine/system/PrivateFile.h"

namespace wh {

namespace fs = std::filesystem;

fs::path StoreFile::WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path r = p;
  r += std::string(suffix);
  return r;
}

bool StoreFile::Exists(const fs::path& p) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as existing and its name as
  // taken.
  return fs::exists(fs::symlink_status(p, ec));
}

StoreFile::Access StoreFile::Prepare(const fs::path& file, bool wantReadOnly, std::string* why) {
  // SQLite opens the side files itself, without O_NOFOLLOW: a link planted as "-wal" would have
  // it write the save's pages into the link's target. They are checked first, here.
  for (const char* side : kSideFiles) {
    const fs::path p = WithSuffix(file, side);
    if (!CheckPrivateFile(p, 0600, why)) {
      *why = "its side file " + p.filename().string() + " is refused: " + *why;
      return Access::kRefused;
    }
  }
  int err = 0;
  // A read-only request skips this open, since O_CREAT could make a file; fd = -1 leads straight
  // to the read-only attempt.
  int fd = wantReadOnly ? -1 : OpenPrivateFile(file, O_RDWR | O_CREAT, 0600, why, &err);
  if (fd >= 0) {
    ::close(fd);
    return Access::kReadWrite;
  }
  // Only a lack of permission or a read-only disk leads on to reading; other errors refuse the
  // save.
  if (!wantReadOnly && err != EACCES && err != EROFS && err != EPERM) {
    if (err != 0 && err != ELOOP) *why = "cannot create or open it: " + *why;
    return Access::kRefused;
  }
  // A save that cannot be written is still the player's progress: read it, change nothing.
  const std::string writeWhy = *why;
  fd = OpenPrivateFile(file, O_RDONLY, 0600, why, &err);
  if (fd < 0) {
    // The second open can only say that the file is missing; the first one knows why it could not
    // be made.
    if (err == ENOENT && !wantReadOnly) *why = "cannot create it: " + writeWhy;
    return Access::kRefused;
  }
  ::close(fd);
  return Access::kReadOnly;
}

std::optional<fs::path> StoreFile::MoveAside(const fs::path& file, std::string* why) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path target = base;
  // The side names must be free too, because rename silently replaces an existing file.
  auto taken = [](const fs::path& t) {
    return Exists(t) || std::any_of(std::begin(kSideFiles), std::end(kSideFiles),
                                    [&](const char* s) { return Exists(WithSuffix(t, s)); });
  };
  for (int n = 2; taken(target); ++n) {
    // Built from `base` again on each pass, so the names run base-2, base-3 and not base-2-3.
    target = WithSuffix(base, "-");
    target += std::to_string(n);
  }

  std::error_code ec;
  // The database goes first: if this fails, nothing has moved. If a side file fails later, the
  // database stays under its new name.
  fs::rename(file, target, ec);
  if (ec) {
    *why = ec.message();
    return std::nullopt;
  }
  for (const char* side : kSideFiles) {
    const fs::path from = WithSuffix(file, side);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(target, side), ec);
    if (ec) {
      *why = "moved the file but not " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace wh

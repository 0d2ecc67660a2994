#include "engine/system/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/system/PrivateFile.h"

namespace wh {

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& dir, std::unique_ptr<FolderLock>* lock,
                                       std::string* why) {
  lock->reset();
  const std::filesystem::path file = dir / kFileName;
  int err = 0;
  int fd = OpenPrivateFile(file, O_RDWR | O_CREAT, 0600, why, &err);
  // A read-only folder that already holds a lock file can still be locked through a read-only
  // descriptor (flock does not care how the file was opened).
  if (fd < 0 && (err == EACCES || err == EROFS)) fd = OpenPrivateFile(file, O_RDONLY, 0600, why);
  if (fd < 0) {
    *why = "cannot open the lock file " + file.string() + ": " + *why;
    return Result::kFailed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      *why = "another copy of the game is using " + dir.string();
      return Result::kInUse;
    }
    *why = "cannot lock " + file.string() + ": " + std::strerror(e);
    return Result::kFailed;
  }
  lock->reset(new FolderLock(fd));
  return Result::kHeld;
}

FolderLock::~FolderLock() {
  ::close(fd_);
}

}  // namespace wh

#include "engine/system/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wh {
namespace {

// Refuses what is not a plain file of ours, and makes the mode exact.
bool CheckOpened(int fd, unsigned mode, std::string* why) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *why = std::string("cannot look at it: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = "it is not a plain file";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    *why = "it belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    return false;
  }
  // A read-only descriptor may still change the mode: the owner needs no write access for that.
  // Only ever takes permissions away: a save the player made read-only stays read-only.
  const unsigned wanted = static_cast<unsigned>(st.st_mode) & mode & 0777;
  if ((st.st_mode & 07777) != wanted && ::fchmod(fd, wanted) != 0) {
    *why = std::string("cannot make it owner-only: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

int OpenPrivateFile(const std::filesystem::path& file, int flags, unsigned mode, std::string* why,
                    int* errnoOut) {
  if (errnoOut != nullptr) *errnoOut = 0;
  // O_NONBLOCK so that a FIFO planted in the file's place cannot hang the game in open().
  const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) {
    const int err = errno;
    if (errnoOut != nullptr) *errnoOut = err;
    if (err == ELOOP) {
      *why = "it is a symbolic link, and the game does not follow links in its data folder";
    } else {
      *why = std::strerror(err);
    }
    return -1;
  }
  if (!CheckOpened(fd, mode, why)) {
    ::close(fd);
    return -1;
  }
  // Plain files ignore O_NONBLOCK, but clear it so the descriptor behaves as callers expect.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool CheckPrivateFile(const std::filesystem::path& file, unsigned mode, std::string* why) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    *why = std::string("cannot look at it: ") + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    *why = "it is a symbolic link, and the game does not follow links in its data folder";
    return false;
  }
  // Read-only is enough to check and to fix the mode, and it never blocks on a FIFO.
  const int fd = OpenPrivateFile(file, O_RDONLY, mode, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace wh

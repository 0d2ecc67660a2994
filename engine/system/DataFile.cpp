/*
 * Loads one regular file into a string through a single descriptor, so the type check, the size
 * check and the reading all concern the same open file. Read opens without blocking, refuses what
 * is not a regular file or is already over the cap, then reads to the end into a buffer that grows
 * as needed. Failures leave through one helper that puts the path in front of the reason.
 */
#include "engine/system/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace wh {
namespace {

std::string KindOfNode(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Only whole multiples are shortened: 4194304 gives "4 MiB", while 5000 stays "5000 bytes".
std::string Mebibytes(std::size_t bytes) {
  return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// Owns the descriptor so that every return in Read closes it. Copying is deleted because two
// owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> DataFile::Read(const std::filesystem::path& file, std::string_view kind,
                                          std::string* error, std::size_t maxBytes) {
  const std::string name = file.string();
  auto fail = [&](const std::string& what) -> std::optional<std::string> {
    if (error) *error = name + ": " + what;
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that may never
  // come, before there is any chance to look at what the path is.
  const Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return fail("cannot open the " + std::string(kind) + " (" + std::strerror(errno) + ")");
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    return fail("cannot read the " + std::string(kind) + " (" + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) return fail("is " + KindOfNode(st.st_mode) + ", not a " + std::string(kind));
  auto tooLarge = [&](const std::string& size) {
    return fail("the " + std::string(kind) + " is " + size + "; a data file may hold at most " +
                Mebibytes(maxBytes));
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return tooLarge(std::to_string(static_cast<std::uintmax_t>(st.st_size)) + " bytes");

  // The size is only a hint (the file may be growing): read until the end, but never past the cap.
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes) return tooLarge("more than " + Mebibytes(maxBytes));
      // Doubles, from at least 4096, up to one byte past the cap; that extra byte tells a file of
      // exactly the cap from a longer one. A 10-byte file fills its 10 bytes, grows to 4096, and
      // the next read returns 0 and ends the loop.
      text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read the " + std::string(kind) + " (" + std::strerror(errno) + ")");
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) return tooLarge("more than " + Mebibytes(maxBytes));
  text.resize(got);
  return text;
}

}  // namespace wh

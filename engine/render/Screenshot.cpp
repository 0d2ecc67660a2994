/*
 * Turns pixels drawn by GL into a PNG on disk in two separate steps: ReadPixels copies a rectangle
 * out of framebuffer 0, and WritePng checks, encodes and stores it. WritePng first asks
 * WhyNotReplace about the target, then encodes the whole PNG in memory through Append, and only
 * then lets WriteReplacing touch the disk. The file helpers report failure as a sentence, and
 * WritePng stops at the first non-empty one.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <stb_image_write.h>  // implemented once, in StbImageWrite.cpp
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace wh {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Call this before anything else can change errno.
std::string Errno() {
  return std::strerror(errno);
}

// Whether an existing file may be replaced: only a PNG is ours to overwrite.
std::string WhyNotReplace(const std::string& path) {
  struct stat st {};
  // lstat examines a link itself rather than its target, which lets the next check see it.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : "cannot look at it (" + Errno() + ")";
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link, which is not followed";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is a device or another special file, not a PNG";
  // An empty file holds nothing to lose; drivers often make one (mktemp) to name the picture.
  if (st.st_size == 0) return "";
  // O_NOFOLLOW makes the open fail if a link has appeared since lstat, and O_NONBLOCK keeps it
  // from waiting on a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot read the file there (" + Errno() + ")";
  unsigned char head[sizeof kPngSignature] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  // A short read counts as a mismatch, so a 5-byte file is refused.
  if (n != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kPngSignature, sizeof head) != 0)
    return "a file that is not a PNG is there and is not overwritten";
  return "";
}

// Encoder callback: `context` is WritePng's `png` vector, and appending keeps successive chunks in
// order.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Writes `bytes` to a new file beside `path` and renames it over `path`.
std::string WriteReplacing(const std::string& path, const std::vector<unsigned char>& bytes) {
  const std::filesystem::path target(path);
  // For "shot.png" the folder is "." and the template "./.shot.png.XXXXXX". Sharing the target's
  // folder matters because rename cannot cross file systems.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string name(1, '.');  // hidden while it is being written
  name += target.filename().string();
  name += ".XXXXXX";
  std::string tmp = (folder / name).string();
  // mkstemp fills in the X's in place, so `tmp` then holds the real name that rename and unlink
  // need.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return "cannot create a file in " + folder.string() + " (" + Errno() + ")";
  std::string why;
  // write may accept only part: of 1000 bytes, 600 may go first and the next turn sends 400.
  for (std::size_t done = 0; done < bytes.size() && why.empty();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = "cannot write (" + (n < 0 ? Errno() : std::string("nothing written")) + ")";
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // Some file systems only say at fsync or close that the data did not fit.
  if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL) why = "cannot write (" + Errno() + ")";
  // Closes even after a failure, but keeps the earlier reason.
  if (::close(fd) != 0 && why.empty()) why = "cannot write (" + Errno() + ")";
  if (why.empty() && ::rename(tmp.c_str(), path.c_str()) != 0)
    why = "cannot put the file in place (" + Errno() + ")";
  if (!why.empty()) ::unlink(tmp.c_str());
  return why;
}

}  // namespace

std::vector<std::uint8_t> Screenshot::ReadPixels(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> gl(row * static_cast<std::size_t>(height));
  // This binding and the pack alignment stay set after the call.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
  std::vector<std::uint8_t> out(gl.size());
  // GL returns the bottom row first; with height 3, output row 0 comes from GL row 2.
  for (int r = 0; r < height; ++r) {
    std::memcpy(out.data() + row * static_cast<std::size_t>(r),
                gl.data() + row * static_cast<std::size_t>(height - 1 - r), row);
  }
  return out;
}

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string* error) {
  auto fail = [&](const std::string& why) {
    const std::string sentence = "the screenshot could not be written to " + path + ": " + why;
    Log("screenshot: " + sentence);
    if (error) *error = sentence;
    return false;
  };
  if (path.empty()) return fail("no file name");
  // Widening before multiplying keeps large sizes from overflowing int.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return fail("the image is empty or short");
  if (const std::string why = WhyNotReplace(path); !why.empty()) return fail(why);
  std::vector<unsigned char> png;
  if (stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty())
    return fail("the image could not be encoded");
  if (const std::string why = WriteReplacing(path, png); !why.empty()) return fail(why);
  return true;
}

}  // namespace wh

/*
 * Stores a payload behind a 32-byte header and gives it back only if the header and checksum agree
 * with the caller's key. Write fills a temporary file named after the process and renames it over
 * the old one, so a failure before the rename leaves the previous cache in place. Read takes the
 * checks from cheapest to dearest and hashes the payload last. The key also seeds the checksum, so
 * both sides must pass the same one.
 */
#include "engine/system/CacheFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/system/PrivateFile.h"

namespace wh {
namespace {

// Exactly eight characters with no terminator, so sizeof gives the number of bytes to compare and
// copy.
constexpr char kMagic[8] = {'W', 'H', 'C', 'A', 'C', 'H', 'E', '1'};
// Both multipliers are odd, which makes multiplying by them modulo 2^64 reversible: no input bits
// are lost.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  // Builds the value from the highest byte down, so the result is little-endian on any host and
  // needs no alignment of `p`.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void Store64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// `r` must lie between 1 and 63; with 0 the right shift would be by 64 bits, which is undefined.
std::uint64_t Rotl(std::uint64_t v, int r) {
  return (v << r) | (v >> (64 - r));
}

std::uint64_t Round(std::uint64_t acc, std::uint64_t word) {
  return Rotl(acc + word * kPrime2, 31) * kPrime1;
}

// Spreads the influence of each input bit over the whole word. Every step is reversible, so two
// different values never become equal here.
std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

bool ReadAll(int fd, std::uint8_t* out, std::size_t size) {
  while (size > 0) {
    // One read may return fewer bytes than asked, so the loop goes on from where it stopped. Zero
    // means the file ended early and counts as failure.
    const ssize_t n = ::read(fd, out, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A copy killed while writing leaves its temporary file behind; the next writer takes away those
// whose process is gone (a live one may be writing its own right now).
void RemoveLeftovers(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".part";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits, so the largest value, 999999999, fits a 32-bit integer: stol cannot
    // overflow and the cast to pid_t keeps the number.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::stol(digits);
    // Signal 0 sends nothing and only tests whether the process exists. Just ESRCH proves it gone;
    // EPERM means it runs under another user, so its file stays. Ids of zero or below are skipped
    // because kill gives them a meaning beyond a single process.
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(entry.path().c_str());
  }
}

}  // namespace

std::uint64_t CacheFile::Hash(const void* data, std::size_t size, std::uint64_t seed) {
  // Four independent lanes, so the multiplies of one do not wait on another's.
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::uint64_t lane[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
  std::size_t i = 0;
  // A size of 45 takes one 32-byte block here, then one 8-byte word and five single bytes in the
  // loops below. Under 32 bytes the lanes keep their seeded values.
  for (; i + 32 <= size; i += 32)
    for (int l = 0; l < 4; ++l) lane[l] = Round(lane[l], Load64(p + i + 8 * l));
  std::uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18);
  // Mixing in the size separates inputs that differ only in their length.
  h ^= static_cast<std::uint64_t>(size) * kPrime1;
  for (; i + 8 <= size; i += 8) h = Rotl(h ^ Round(0, Load64(p + i)), 27) * kPrime1 + kPrime2;
  for (; i < size; ++i) h = Rotl(h ^ (p[i] * kPrime1), 11) * kPrime2;
  return Avalanche(h);
}

std::optional<std::vector<std::uint8_t>> CacheFile::Read(const std::filesystem::path& file, std::uint64_t key,
                                                         std::string* why, bool* exists) {
  // Set first and cleared only for ENOENT, so a file that is refused or damaged still counts as
  // existing.
  if (exists != nullptr) *exists = true;
  int err = 0;
  const int fd = OpenPrivateFile(file, O_RDONLY, 0600, why, &err);
  if (fd < 0) {
    if (err == ENOENT && exists != nullptr) *exists = false;
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::vector<std::uint8_t>> result;
  std::uint8_t header[kHeaderSize];
  // The order matters: a file of at least 32 bytes keeps the later subtraction of the header size
  // from wrapping, and the payload limit is tested before memory is set aside for it.
  if (::fstat(fd, &st) != 0) {
    *why = std::string("cannot look at it: ") + std::strerror(errno);
  } else if (static_cast<std::uint64_t>(st.st_size) < kHeaderSize || !ReadAll(fd, header, kHeaderSize)) {
    *why = "it is shorter than its header";
  } else if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    *why = "it is not a cache file of this game";
  } else if (Load64(header + 8) != key) {
    *why = "it was made by another version of the game";
  } else if (const std::uint64_t size = Load64(header + 16);
             size > kMaxPayload || size != static_cast<std::uint64_t>(st.st_size) - kHeaderSize) {
    *why = "its length is not the length its header gives";
  } else {
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(size));
    if (!ReadAll(fd, payload.data(), payload.size())) {
      *why = "it cannot be read whole";
    } else if (Hash(payload.data(), payload.size(), key) != Load64(header + 24)) {
      *why = "its contents do not match their checksum";
    } else {
      result = std::move(payload);
    }
  }
  ::close(fd);
  return result;
}

bool CacheFile::Write(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> payload,
                      std::string* why) {
  struct stat st {};
  // lstat sees a link as a link, where stat would follow it. A missing file makes lstat fail and
  // passes, as there is nothing to replace.
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    *why = S_ISLNK(st.st_mode) ? "it is a symbolic link, and the game does not follow links in its data folder"
                               : "something that is not a plain file stands in its place";
    return false;
  }
  if (payload.size() > kMaxPayload) {
    *why = "it would be larger than a cache file may be";
    return false;
  }
  RemoveLeftovers(file);
  std::filesystem::path temp = file;
  // The temporary file stands in the same folder, because rename cannot cross file systems.
  temp += ".part" + std::to_string(::getpid());
  // O_EXCL: a leftover or planted file under the temporary name is never written through.
  ::unlink(temp.c_str());
  const int fd = OpenPrivateFile(temp, O_WRONLY | O_CREAT | O_EXCL, 0600, why);
  if (fd < 0) return false;
  std::uint8_t header[kHeaderSize];
  std::memcpy(header, kMagic, sizeof kMagic);
  Store64(header + 8, key);
  Store64(header + 16, payload.size());
  Store64(header + 24, Hash(payload.data(), payload.size(), key));
  bool ok = WriteAll(fd, header, kHeaderSize) && WriteAll(fd, payload.data(), payload.size());
  if (!ok) *why = std::string("cannot write it: ") + std::strerror(errno);
  // Closed even after a failed write, and close itself can report a late write error. Testing `ok`
  // keeps the first reason from being overwritten.
  if (::close(fd) != 0 && ok) {
    ok = false;
    *why = std::string("cannot write it: ") + std::strerror(errno);
  }
  // Renaming swaps the name in one step: a reader that already has the old file open goes on
  // reading the old contents.
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    *why = std::string("cannot put it in place: ") + std::strerror(errno);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace wh

// A file of data the game can always make again (synthesised sounds, painted sprites), kept in
// the data folder only to save the time of making it. Nothing in one is trusted: a file that is
// not a plain file of the player's, is a link, was made for another key, is cut short, is too
// long or does not match its checksum is refused, and the caller makes the data afresh.
//
// Layout: 8 bytes of magic, then the key, the payload's size and the payload's checksum (each
// 8 bytes, little-endian), then the payload.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

class CacheFile {
 public:
  static constexpr std::size_t kHeaderSize = 32;
  // Larger files are refused unread: no cache of ours comes near this.
  static constexpr std::uint64_t kMaxPayload = 64u << 20;

  // The payload of `file` when it was written for `key` and is whole; nullopt and the reason in
  // `why` otherwise (a missing file says so too: the caller tells the two apart by `exists`).
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file, std::uint64_t key,
                                                       std::string* why, bool* exists = nullptr);
  // Writes the whole file under a private temporary name beside it (the name ends in this
  // process's id), then renames it into place, so a reader never sees half a file; temporary
  // files that copies no longer running left behind are taken away. Refuses to replace a link
  // or anything but a plain file.
  static bool Write(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> payload,
                    std::string* why);

  // A fast 64-bit checksum (not cryptographic): enough to tell a damaged file from a whole one.
  static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);
  static std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0) {
    return Hash(text.data(), text.size(), seed);
  }
};

}  // namespace wh

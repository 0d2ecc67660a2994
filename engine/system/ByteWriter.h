// Packs plain values into bytes, little-endian, for the cache files (see CacheFile.h).
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace wh {

class ByteWriter {
 public:
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    U32(u);
  }
  void Text(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  // A count, then the raw bytes: callers keep to types whose bytes mean the same on every
  // machine this cache is read on (it never leaves the player's own data folder).
  template <class T>
  void Array(std::span<const T> items) {
    U32(static_cast<std::uint32_t>(items.size()));
    if (items.empty()) return;  // an empty span may point nowhere
    const auto* p = reinterpret_cast<const std::uint8_t*>(items.data());
    bytes_.insert(bytes_.end(), p, p + items.size_bytes());
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace wh

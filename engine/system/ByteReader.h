// Reads back what ByteWriter packed. Every read is checked against what is left: past the end,
// the reader fails and stays failed, and every later read gives zeros, so a caller checks
// `ok()` once at the end instead of after each value.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace wh {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t U32() {
    if (!Take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ - 4 + static_cast<std::size_t>(i)];
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() {
    const std::uint32_t u = U32();
    float v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  std::string Text() {
    const std::uint32_t n = U32();
    if (!Take(n)) return {};
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at_ - n), n);
  }
  template <class T>
  std::vector<T> Array() {
    const std::uint64_t n = U32();
    if (n * sizeof(T) > Left() || !Take(static_cast<std::size_t>(n * sizeof(T)))) {
      ok_ = false;
      return {};
    }
    std::vector<T> out(static_cast<std::size_t>(n));
    // An empty vector may have no storage at all, and memcpy wants a real address even for 0 bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + at_ - out.size() * sizeof(T), out.size() * sizeof(T));
    return out;
  }

  std::size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }
  bool ok() const { return ok_; }
  // Whole and nothing left over: the check for the end of a record.
  bool Done() const { return ok_ && at_ == bytes_.size(); }

 private:
  bool Take(std::size_t n) {
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return false;
    }
    at_ += n;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace wh

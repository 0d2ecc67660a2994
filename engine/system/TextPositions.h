// Line and column of byte offsets in a text, for messages of the form "file:line:column: ...".
// The text is walked once, up front; each look-up after that costs a few hundred bytes at most,
// so a file with tens of thousands of errors is reported as fast as one with a single error.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

class TextPositions {
 public:
  // The text must outlive this object.
  explicit TextPositions(std::string_view text);

  struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
  };
  // 1-based line and column of `offset` (clamped to the end of the text). Columns count
  // characters, not UTF-8 bytes, as an editor shows them.
  Position At(std::size_t offset) const;
  // "line:column".
  std::string Where(std::size_t offset) const;
  // The JSON parser names a number too large even for a double ("1e400") in its message, but
  // not where it stands: the quoted number out of `message`, and where it first appears in the
  // text (0 when it cannot be found).
  static std::string QuotedNumber(const std::string& message);
  std::size_t FirstOffsetOf(const std::string& token) const;

 private:
  static constexpr std::size_t kStride = 256;
  std::string_view text_;
  std::vector<Position> marks_;  // the position of byte i * kStride
};

}  // namespace wh

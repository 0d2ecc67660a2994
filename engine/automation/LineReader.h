// Reads request lines from a stream with a cap on their length. A line over the cap is not
// kept: the reader drops the rest of it as it goes, so a hostile multi-gigabyte line costs no
// memory, and reports it so that it still gets its one (error) answer.
#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace wh {

class LineReader {
 public:
  enum class Result { Line, TooLong, End };

  LineReader(std::istream& in, std::size_t maxBytes) : in_(in), max_(maxBytes) {}

  // The next line without its "\n" (and without a "\r" before it). A last line with no newline
  // still counts as a line; End comes once nothing at all is left.
  Result Next(std::string& line);
  std::size_t maxBytes() const { return max_; }
  // The error a line over `maxBytes` is answered with, the same in every mode.
  static std::string TooLongReason(std::size_t maxBytes);

 private:
  std::istream& in_;
  std::size_t max_;
};

}  // namespace wh

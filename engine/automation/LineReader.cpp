/*
 * Takes bytes straight from the stream's buffer and sorts what it finds into a line, an overlong
 * line or the end. An overlong line is consumed up to its newline, so the next call starts on a
 * fresh one.
 */
#include "engine/automation/LineReader.h"

namespace wh {

LineReader::Result LineReader::Next(std::string& line) {
  line.clear();
  std::streambuf* sb = in_.rdbuf();
  if (!sb) return Result::End;
  using Traits = std::streambuf::traits_type;
  bool any = false;
  bool tooLong = false;
  for (;;) {
    const int c = sb->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in_.setstate(std::ios::eofbit);
      if (!any) return Result::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    if (line.size() >= max_ + 1) {  // one byte of slack for a "\r" before the newline
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (tooLong) return Result::TooLong;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // With a cap of 4, "abcd\r" has passed by now, while "abcde" used the slack byte and is refused
  // here.
  if (line.size() > max_) {
    line.clear();
    return Result::TooLong;
  }
  return Result::Line;
}

std::string LineReader::TooLongReason(std::size_t maxBytes) {
  return "line too long: more than " + std::to_string(maxBytes) + " bytes; the line was skipped";
}

}  // namespace wh

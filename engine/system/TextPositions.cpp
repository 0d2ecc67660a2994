#include "engine/system/TextPositions.h"

#include <algorithm>

namespace wh {
namespace {

void Advance(TextPositions::Position& p, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c == '\n') {
    ++p.line;
    p.column = 1;
  } else if ((c & 0xC0) != 0x80) {
    ++p.column;
  }
}

}  // namespace

TextPositions::TextPositions(std::string_view text) : text_(text) {
  marks_.reserve(text.size() / kStride + 1);
  Position p;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i % kStride == 0) marks_.push_back(p);
    Advance(p, text[i]);
  }
  if (marks_.empty()) marks_.push_back(p);
}

TextPositions::Position TextPositions::At(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const std::size_t mark = std::min(offset / kStride, marks_.size() - 1);
  Position p = marks_[mark];
  for (std::size_t i = mark * kStride; i < offset; ++i) Advance(p, text_[i]);
  return p;
}

std::string TextPositions::Where(std::size_t offset) const {
  const Position p = At(offset);
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

}  // namespace wh

/*
 * Turns byte offsets into line and column by storing the position at every 256th byte and walking
 * forward from the nearest stored one. The constructor and At share Advance, so both count alike.
 */
#include "engine/system/TextPositions.h"

#include <algorithm>

namespace wh {
namespace {

// UTF-8 continuation bytes (10xxxxxx) add nothing, so a two-byte character moves the column by
// one.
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
  // Offset 256 in a 256-byte text has no mark of its own, so the walk starts from mark 0.
  const std::size_t mark = std::min(offset / kStride, marks_.size() - 1);
  Position p = marks_[mark];
  for (std::size_t i = mark * kStride; i < offset; ++i) Advance(p, text_[i]);
  return p;
}

std::string TextPositions::Where(std::size_t offset) const {
  const Position p = At(offset);
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

std::string TextPositions::QuotedNumber(const std::string& message) {
  const std::size_t open = message.find('\'');
  // With no opening quote, npos carries over and the result is empty.
  const std::size_t close = open == std::string::npos ? open : message.find('\'', open + 1);
  return close == std::string::npos ? std::string() : message.substr(open + 1, close - open - 1);
}

std::size_t TextPositions::FirstOffsetOf(const std::string& token) const {
  const std::size_t at = token.empty() ? std::string_view::npos : text_.find(token);
  return at == std::string_view::npos ? 0 : at;
}

}  // namespace wh

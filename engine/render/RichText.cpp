/*
 * Walks the string once, looking for a '<' that may start a tag, and offers the text inside it to
 * a Builder along with the plain text waiting before it. The Builder keeps the open tags as a
 * stack and writes the waiting text in the old style before a tag changes that stack. A refused
 * tag changes nothing, so its characters stay in the waiting text and come out with the next
 * flush.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>

namespace wh {

namespace {

struct Open {
  bool isColour;
  glm::vec3 colour;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts the value bare or in matching quotes. A short digit is doubled by multiplying by 17:
// #F80 gives 255, 136, 0, the same as #FF8800.
std::optional<glm::vec3> ParseColour(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != '#') return std::nullopt;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 3) return std::nullopt;
  int d[6];
  for (std::size_t i = 0; i < v.size(); ++i) {
    d[i] = HexDigit(v[i]);
    if (d[i] < 0) return std::nullopt;
  }
  if (v.size() == 3) return glm::vec3(d[0] * 17, d[1] * 17, d[2] * 17) / 255.0f;
  return glm::vec3(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]) / 255.0f;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

class Builder {
 public:
  // Bold holds while any bold tag is open, but the innermost colour wins. Skipping empty text and
  // extending a last run of equal style keeps the result minimal: "a<b></b>b" gives the single run
  // "ab".
  void Text(std::string_view s) {
    if (s.empty()) return;
    const bool bold = std::any_of(open_.begin(), open_.end(), [](const Open& o) { return !o.isColour; });
    std::optional<glm::vec3> colour;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
      if (it->isColour) {
        colour = it->colour;
        break;
      }
    }
    if (!runs_.empty() && runs_.back().bold == bold && runs_.back().colour == colour) {
      runs_.back().text.append(s);
    } else {
      runs_.push_back({std::string(s), bold, colour});
    }
  }

  // Applies the tag between '<' and '>' after flushing `before` in the old style; false (and
  // nothing flushed) when it is not a tag we understand.
  bool Tag(std::string_view tag, std::string_view before) {
    if (EqualsNoCase(tag, "b")) {
      Text(before);
      open_.push_back({false, {}});
      return true;
    }
    if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
      const auto c = ParseColour(tag.substr(6));
      if (!c) return false;
      Text(before);
      open_.push_back({true, *c});
      return true;
    }
    const bool closeBold = EqualsNoCase(tag, "/b"), closeColour = EqualsNoCase(tag, "/color");
    if (!closeBold && !closeColour) return false;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
      if (it->isColour == closeColour) {
        Text(before);
        // Turns the reverse iterator into a forward one on the same entry. In
        // "<b><color=#F00>x</b>y" this removes the bold entry beneath the colour, so y stays red.
        open_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<Open> open_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  Builder b;
  std::size_t plainStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // Stopping at a second '<' lets a real tag follow a stray one: in "a<b <b>x" the first '<'
    // stays text and the second opens bold.
    const std::size_t close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] == '<') {
      ++i;  // not a tag: this '<' is text
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (b.Tag(tag, text.substr(plainStart, i - plainStart))) {
      plainStart = close + 1;
      i = close + 1;
    } else {
      ++i;
    }
  }
  b.Text(text.substr(plainStart));
  return b.Take();
}

}  // namespace wh

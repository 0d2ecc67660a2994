// Loading and checking the level records. Sections: positions in the text, the record checks,
// the entry points.
#include "game/content/LevelData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/system/DataFile.h"
#include "engine/system/TextPositions.h"

using nlohmann::json;

namespace {

// --- Positions in the text ----------------------------------------------------------------------

// Where a record and its fields begin. nlohmann keeps no positions for values, so once it has
// accepted the text as JSON a light scan of the same text finds them: it only has to step over
// valid JSON, never to judge it.
struct RecordSpan {
  std::size_t start = 0;
  std::map<std::string, std::size_t> keys;    // where each field's name starts
  std::map<std::string, std::size_t> values;  // where each field's value starts
};

struct TextMap {
  std::size_t root = 0;
  std::map<std::string, std::size_t> rootKeys, rootValues;
  std::vector<RecordSpan> records;  // of the last "levels" array, as nlohmann keeps the last
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  TextMap Map() {
    TextMap map;
    SkipSpace();
    map.root = p_;
    ForEachMember([&](const std::string& key, std::size_t keyAt) {
      map.rootKeys[key] = keyAt;
      map.rootValues[key] = p_;
      if (key == "levels" && At('[')) {
        map.records.clear();
        ForEachElement([&] {
          RecordSpan span;
          span.start = p_;
          ForEachMember([&](const std::string& k, std::size_t at) {
            span.keys[k] = at;
            span.values[k] = p_;
            SkipValue();
          });
          if (p_ == span.start) SkipValue();
          map.records.push_back(std::move(span));
        });
      } else {
        SkipValue();
      }
    });
    return map;
  }

 private:
  bool At(char c) const { return p_ < t_.size() && t_[p_] == c; }
  void SkipSpace() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
  }
  void SkipString() {
    for (++p_; p_ < t_.size() && t_[p_] != '"'; ++p_) {
      if (t_[p_] == '\\') ++p_;
    }
    ++p_;
  }
  // Steps over one value of any depth without recursing: nesting is only counted.
  void SkipValue() {
    std::size_t depth = 0;
    do {
      if (At('"')) {
        SkipString();
      } else if (At('{') || At('[')) {
        ++depth, ++p_;
      } else if (At('}') || At(']')) {
        --depth, ++p_;
      } else if (depth > 0 && (At(',') || At(':'))) {
        ++p_;
      } else {
        while (p_ < t_.size() && std::strchr(",]} \t\r\n", t_[p_]) == nullptr) ++p_;
      }
      SkipSpace();
    } while (depth > 0 && p_ < t_.size());
  }
  template <typename F>
  void ForEachMember(F&& f) {
    if (!At('{')) return;
    ++p_;
    SkipSpace();
    while (At('"')) {
      const std::size_t keyAt = p_;
      SkipString();
      const std::string key = Decode(t_.substr(keyAt, p_ - keyAt));
      SkipSpace();
      ++p_;  // ':'
      SkipSpace();
      f(key, keyAt);
      SkipSpace();
      if (At(',')) ++p_, SkipSpace();
    }
    ++p_;  // '}'
    SkipSpace();
  }
  template <typename F>
  void ForEachElement(F&& f) {
    ++p_;  // '['
    SkipSpace();
    while (p_ < t_.size() && !At(']')) {
      f();
      SkipSpace();
      if (At(',')) ++p_, SkipSpace();
    }
    ++p_;
    SkipSpace();
  }
  static std::string Decode(std::string_view quoted) {
    try {
      return json::parse(quoted).get<std::string>();
    } catch (const json::exception&) {
      return std::string(quoted);
    }
  }

  std::string_view t_;
  std::size_t p_ = 0;
};

// --- The record checks ----------------------------------------------------------------------------

int LetterIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= '0' && c <= '9') return 26 + (c - '0');
  return -2;
}

bool SameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Shortened(const std::string& s) {
  return s.size() > 24 ? s.substr(0, 21) + "..." : s;
}

std::string Shown(const json& v) {
  return Shortened(v.dump());
}

// The number as it is written in the file: nlohmann keeps a whole number beyond 64 bits only as
// a rounded double, which would show 18446744073709551616 as 1.8446744073709552e+19.
std::string_view NumberToken(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const std::size_t end = text.find_first_of(",]} \t\r\n", at);
  return text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
}

bool IsWholeNumberToken(std::string_view token) {
  if (!token.empty() && token.front() == '-') token.remove_prefix(1);
  return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// Text from the file, safe to put in a one-line message: control characters are escaped.
std::string Printable(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

// One UTF-8 character starting at `at`, printable, for a message.
std::string CharAt(const std::string& s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
  return Printable(s.substr(at, n));
}

class Checker {
 public:
  Checker(std::string_view text, std::string_view file, int slots, const wh::TextPositions& positions)
      : text_(text), file_(file), slots_(slots), positions_(positions) {}

  LevelLoadResult Run(const json& root) {
    const TextMap map = Scanner(text_).Map();
    std::vector<LevelRecord> records;
    if (!root.is_object()) {
      Fail(map.root, "the file must hold one object, {\"levels\": [...]}, not " + Kind(root, map.root));
    } else {
      for (const auto& [key, at] : map.rootKeys) {
        if (key != "levels" && key.rfind('_', 0) != 0)
          Fail(at, "unknown field '" + Printable(key) + "' (only \"levels\" belongs here)");
      }
      const auto levels = root.find("levels");
      const std::size_t levelsAt = map.rootValues.count("levels") ? map.rootValues.at("levels") : map.root;
      if (levels == root.end()) {
        Fail(map.root, "field 'levels' is missing");
      } else if (!levels->is_array()) {
        Fail(levelsAt, "field 'levels' must be an array of level records, not " + Kind(*levels, levelsAt));
      } else if (levels->empty()) {
        Fail(levelsAt, "field 'levels' holds no level records");
      } else {
        for (std::size_t i = 0; i < levels->size(); ++i) {
          const RecordSpan* span = i < map.records.size() ? &map.records[i] : nullptr;
          records.push_back(Record(i, (*levels)[i], span, levelsAt));
        }
      }
    }
    LevelLoadResult result;
    if (errorCount_ == 0) result.records = std::move(records);
    for (std::size_t i = 0; i < errors_.size(); ++i) {
      if (i > 0) result.error += '\n';
      result.error += errors_[i];
    }
    if (errorCount_ > kShownErrors) {
      result.error += '\n';
      result.error.append(file_)
          .append(": ... and ")
          .append(std::to_string(errorCount_ - kShownErrors))
          .append(" more");
    }
    return result;
  }

 private:
  static constexpr std::size_t kShownErrors = 20;

  // What a value is, in words; `at` is where it starts in the text, for numbers.
  std::string Kind(const json& v, std::size_t at) const {
    if (v.is_number_float()) {
      std::string token = Printable(std::string(NumberToken(text_, at)));
      if (token.empty() || std::strchr("-0123456789", token.front()) == nullptr)
        token = v.dump();  // not found
      if (IsWholeNumberToken(token)) return "a whole number too large to hold (" + Shortened(token) + ")";
      const double d = v.get<double>();
      if (std::isfinite(d) && std::trunc(d) == d)
        return "a number written with a decimal point or an exponent (" + Shortened(token) + ")";
      return "a number with a fraction (" + Shortened(token) + ")";
    }
    if (v.is_null()) return "null";
    const std::string t = v.type_name();
    return (t == "array" || t == "object" ? "an " : "a ") + t;
  }

  // Only the errors that will be shown are put into words; the rest are counted.
  void Fail(std::size_t at, const std::string& what) {
    if (errorCount_++ < kShownErrors)
      errors_.push_back(std::string(file_) + ":" + positions_.Where(at) + ": " + what);
  }

  LevelRecord Record(std::size_t n, const json& r, const RecordSpan* span, std::size_t fallback) {
    const std::string level = "level " + std::to_string(n) + ": ";
    const std::size_t at = span ? span->start : fallback;
    auto valueAt = [&](const char* key) {
      return span && span->values.count(key) ? span->values.at(key) : at;
    };
    LevelRecord out;
    if (!r.is_object()) {
      Fail(at, level + "must be an object like {\"word\": \"CAT\", \"itemNo\": 2}, not " + Kind(r, at));
      return out;
    }
    // A field misspelt by case ("itemno") is reported once, with the right name, rather than
    // again as missing.
    std::vector<std::string> hinted;
    for (const auto& [key, value] : r.items()) {
      if (key == "word" || key == "itemNo" || key.rfind('_', 0) == 0) continue;
      const std::size_t keyAt = span && span->keys.count(key) ? span->keys.at(key) : at;
      std::string hint;
      for (const std::string known : {"word", "itemNo"}) {
        if (SameLetters(key, known)) {
          hint = " (did you mean '" + known + "'?)";
          hinted.push_back(known);
        }
      }
      Fail(keyAt, level + "unknown field '" + Printable(key) + "'" + hint);
    }
    auto missing = [&](const std::string& key) {
      if (std::find(hinted.begin(), hinted.end(), key) == hinted.end())
        Fail(at, level + "field '" + key + "' is missing");
    };
    // word
    const auto word = r.find("word");
    if (word == r.end()) {
      missing("word");
    } else if (!word->is_string()) {
      Fail(valueAt("word"),
           level + "field 'word' must be a text like \"CAT\", not " + Kind(*word, valueAt("word")));
    } else {
      const std::string& w = word->get_ref<const std::string&>();
      // Point at the letter itself when the text has no escapes, so raw and read agree.
      const std::size_t wordAt = valueAt("word");
      const bool plain = wordAt + 1 + w.size() < text_.size() && text_.compare(wordAt + 1, w.size(), w) == 0;
      bool good = true;
      for (std::size_t i = 0; i < w.size() && good; ++i) {
        const int index = w[i] == '_' ? -1 : LetterIndex(w[i]);
        if (index == -2) {
          Fail(plain ? wordAt + 1 + i : wordAt,
               level + "field 'word': unknown letter '" + CharAt(w, i) + "' (use A-Z, 0-9, or _ for a gap)");
          good = false;
        }
        out.letters.push_back(index);
      }
      if (good && static_cast<int>(w.size()) > slots_) {
        Fail(wordAt, level + "field 'word': \"" + w + "\" has " + std::to_string(w.size()) +
                         " letters, more than the " + std::to_string(slots_) + " letter slots");
      }
      if (good && n == 0 && w.find_first_not_of('_') == std::string::npos)
        Fail(wordAt, level + "field 'word': the tutorial needs a word to spell");
    }
    // itemNo
    const auto items = r.find("itemNo");
    const std::size_t itemsAt = valueAt("itemNo");
    const std::string_view itemsToken = NumberToken(text_, itemsAt);
    // A whole number beyond 64 bits reaches here as a double; it is still a whole number, and
    // far out of range.
    const bool hugeWhole = items != r.end() && items->is_number_float() && IsWholeNumberToken(itemsToken);
    if (items == r.end()) {
      missing("itemNo");
    } else if (hugeWhole && itemsToken.front() == '-') {
      Fail(itemsAt,
           level + "field 'itemNo' must not be negative (" + Shortened(std::string(itemsToken)) + ")");
    } else if (hugeWhole) {
      Fail(itemsAt, level + "field 'itemNo' is " + Shortened(std::string(itemsToken)) + ", more than " +
                        std::to_string(kMaxItemTriples) + " item triples");
    } else if (!items->is_number_integer()) {
      Fail(itemsAt, level + "field 'itemNo' must be a whole number, not " + Kind(*items, itemsAt));
    } else if (items->is_number_unsigned() ? items->get<std::uint64_t>() > kMaxItemTriples
                                           : items->get<std::int64_t>() > kMaxItemTriples) {
      Fail(itemsAt, level + "field 'itemNo' is " + Shown(*items) + ", more than " +
                        std::to_string(kMaxItemTriples) + " item triples");
    } else if (items->get<std::int64_t>() < 0) {
      Fail(itemsAt, level + "field 'itemNo' must not be negative (" + Shown(*items) + ")");
    } else {
      out.itemNo = items->get<int>();
      if (n == 0 && out.itemNo != 0)
        Fail(itemsAt, level + "field 'itemNo' must be 0: the tutorial has no items");
    }
    return out;
  }

  std::string_view text_, file_;
  int slots_;
  const wh::TextPositions& positions_;
  std::vector<std::string> errors_;
  std::size_t errorCount_ = 0;
};

}  // namespace

// --- Entry points -----------------------------------------------------------------------------

LevelLoadResult LoadLevelsFromText(std::string_view text, std::string_view fileName, int slotCount) {
  LevelLoadResult result;
  const std::string file(fileName);
  if (slotCount <= 0) {
    result.error = file + ": the letter row has no slots (" + std::to_string(slotCount) + ")";
    return result;
  }
  // A byte-order mark is what some editors put first in a UTF-8 file; it says nothing here, and
  // editors do not show it, so positions are counted from after it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    result.error = file + ":1:1: the file is UTF-16 text; save it as UTF-8";
    return result;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    result.error = file + ":1:1: the file is empty; it should hold {\"levels\": [...]}";
    return result;
  }
  const wh::TextPositions positions(text);
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // nlohmann's byte is 1-based and names the character it stopped at.
    std::string what = e.what();
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) what = what.substr(colon + 2);
    result.error = file + ":" + positions.Where(e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    return result;
  } catch (const json::out_of_range& e) {
    // A number too large even for a double ("1e400"): nlohmann names the text but not where it is.
    const std::string token = wh::TextPositions::QuotedNumber(e.what());
    result.error = file + ":" + positions.Where(positions.FirstOffsetOf(token)) + ": the number " +
                   Printable(Shortened(token)) + " is too large to hold";
    return result;
  } catch (const json::exception& e) {
    result.error = file + ":1:1: " + e.what();
    return result;
  }
  return Checker(text, file, slotCount, positions).Run(root);
}

LevelLoadResult LoadLevels(const std::filesystem::path& file, int slotCount) {
  LevelLoadResult result;
  const std::optional<std::string> text = wh::DataFile::Read(file, "level file", &result.error);
  if (!text) return result;
  return LoadLevelsFromText(*text, file.string(), slotCount);
}

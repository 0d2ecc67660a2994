/*
 * Reads the prize wheel's description from JSON and either returns a complete wheel or an error
 * text with file positions. Text passes through the parser first, then PathScanner maps each
 * value's path to its offset, and Checker tests the fields and uses that map to place its
 * messages. Problems in the fields are gathered so that one load reports them together.
 * ShippedWheel wraps this for the game's own file and keeps the result for the whole run.
 */
#include "game/economy/WheelData.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/system/DataFile.h"
#include "engine/system/TextPositions.h"
#include "game/content/DataFolder.h"
#include "game/content/GameData.h"

using json = nlohmann::json;

namespace {

// nlohmann keeps no positions, so once it has accepted the text a light walk over the same
// (valid) text notes where each value starts, by its path ("pieces/3/chance").
class PathScanner {
 public:
  explicit PathScanner(std::string_view text) : t_(text) {}
  std::map<std::string, std::size_t> Map() {
    Value("");
    return at_;
  }

 private:
  void Space() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\r' || t_[p_] == '\n')) ++p_;
  }
  // Expects the cursor on the opening quote and leaves it past the closing one. A backslash is
  // skipped and the character after it taken as is, so an escaped quote doesn't end the string
  // early.
  std::string String() {
    std::string s;
    ++p_;  // "
    while (p_ < t_.size() && t_[p_] != '"') {
      if (t_[p_] == '\\') ++p_;
      if (p_ < t_.size()) s += t_[p_++];
    }
    ++p_;
    return s;
  }
  // Records where the value at the cursor starts, then moves past it, recursing into objects and
  // lists. For {"pieces": [{"chance": 5}]} it notes "" at 0, "pieces" at 11, "pieces/0" at 12 and
  // "pieces/0/chance" at 23.
  void Value(const std::string& path) {
    Space();
    at_.emplace(path, p_);
    if (p_ >= t_.size()) return;
    const std::string prefix = path.empty() ? "" : path + "/";
    if (t_[p_] == '{') {
      ++p_;
      for (Space(); p_ < t_.size() && t_[p_] != '}'; Space()) {
        if (t_[p_] == ',') {
          ++p_;
          continue;
        }
        const std::string key = String();
        Space();
        ++p_;  // :
        Value(prefix + key);
      }
      ++p_;
    } else if (t_[p_] == '[') {
      ++p_;
      int i = 0;
      for (Space(); p_ < t_.size() && t_[p_] != ']'; Space()) {
        if (t_[p_] == ',') {
          ++p_;
          continue;
        }
        Value(prefix + std::to_string(i++));
      }
      ++p_;
    } else if (t_[p_] == '"') {
      String();
    } else {
      // A number, true, false or null has no closing mark, so it runs to the next separator,
      // bracket or blank.
      while (p_ < t_.size() && t_[p_] != ',' && t_[p_] != '}' && t_[p_] != ']' && t_[p_] != ' ' &&
             t_[p_] != '\n' && t_[p_] != '\r' && t_[p_] != '\t')
        ++p_;
    }
  }

  std::string_view t_;
  std::size_t p_ = 0;
  std::map<std::string, std::size_t> at_;
};

// Turns parsed JSON into a WheelData, collecting problems in errors_. The text must be the same
// one the parser accepted, since PathScanner does no checking of its own and the offsets refer to
// it.
class Checker {
 public:
  Checker(std::string_view text, std::string file)
      : positions_(text), at_(PathScanner(text).Map()), file_(std::move(file)) {}

  WheelLoadResult Run(const json& root) {
    WheelLoadResult r;
    if (!root.is_object()) return Fail("", "the file should hold an object {\"pieces\": [...]}");
    for (const auto& [key, value] : root.items()) {
      // Keys that start with an underscore are skipped, which leaves room for notes in the file.
      if (!key.empty() && key[0] == '_') continue;
      if (key != "pieces" && key != "spinDuration" && key != "pictureSize")
        Problem(key, "unknown field \"" + key + "\"");
    }
    if (root.contains("spinDuration")) {
      const json& d = root["spinDuration"];
      // The type test comes first because get throws on a value of another type, and nothing
      // around Run catches that. The same order holds in the tests below.
      if (!d.is_number() || !std::isfinite(d.get<double>()) || d.get<double>() <= 0.0 ||
          d.get<double>() > 60.0)
        Problem("spinDuration", "\"spinDuration\" should be a number of seconds above 0 and at most 60");
      else
        r.wheel.spinDuration = d.get<float>();
    }
    if (root.contains("pictureSize")) {
      const json& s = root["pictureSize"];
      // The range is tested as long long before narrowing: 4294967297 read straight into an int
      // would typically wrap to 1 and pass. A value written 512.0 is refused, as it is not an
      // integer to the parser.
      if (!s.is_number_integer() || s.get<long long>() < 1 || s.get<long long>() > kMaxWheelPicture)
        Problem("pictureSize", "\"pictureSize\" should be a whole number of pixels from 1 to 2048");
      else
        r.wheel.pictureSize = s.get<int>();
    }
    if (!root.contains("pieces") || !root["pieces"].is_array() || root["pieces"].empty()) {
      Problem(root.contains("pieces") ? "pieces" : "", "\"pieces\" should be a list of 1 to 10 pieces");
    } else if (root["pieces"].size() > kMaxWheelPieces) {
      // Points at the first piece too many: with a limit of 10, "pieces/10" is the eleventh.
      Problem("pieces/" + std::to_string(kMaxWheelPieces),
              "the wheel has " + std::to_string(root["pieces"].size()) + " pieces; at most 10 are paid out");
    } else {
      const json& pieces = root["pieces"];
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A bad piece is left out but the loop goes on, so later pieces are still checked; the
        // errors it left make the whole load fail below.
        std::optional<WheelPieceDef> def = Piece(pieces[i], "pieces/" + std::to_string(i));
        if (def) r.wheel.pieces.push_back(*def);
      }
    }
    if (!errors_.empty()) {
      for (std::size_t i = 0; i < errors_.size(); ++i) r.error += (i ? "\n" : "") + errors_[i];
      return r;
    }
    r.ok = true;
    return r;
  }

 private:
  std::optional<WheelPieceDef> Piece(const json& p, const std::string& path) {
    if (!p.is_object()) {
      Problem(path, "a piece should be an object with icon, label, amount and chance");
      return std::nullopt;
    }
    // Comparing against this count tells whether this piece added a problem, whatever earlier
    // pieces reported.
    const std::size_t before = errors_.size();
    WheelPieceDef d;
    for (const auto& [key, value] : p.items()) {
      if (!key.empty() && key[0] == '_') continue;
      if (key != "icon" && key != "label" && key != "amount" && key != "chance")
        Problem(path + "/" + key, "unknown field \"" + key + "\"");
    }
    static const std::map<std::string, WheelIcon> kIcons = {{"hint", WheelIcon::Hint},
                                                            {"restore", WheelIcon::Restore},
                                                            {"timer", WheelIcon::Timer},
                                                            {"airblow", WheelIcon::AirBlow}};
    if (!p.contains("icon") || !p["icon"].is_string() || !kIcons.count(p["icon"].get<std::string>()))
      Problem(p.contains("icon") ? path + "/icon" : path,
              "\"icon\" should be hint, restore, timer or airblow");
    else
      d.icon = kIcons.at(p["icon"].get<std::string>());
    // The label is optional; without one the default of WheelPieceDef stays.
    if (p.contains("label") && !p["label"].is_string())
      Problem(path + "/label", "\"label\" should be a text");
    else if (p.contains("label"))
      d.label = p["label"].get<std::string>();
    if (!p.contains("amount") || !p["amount"].is_number_integer() || p["amount"].get<long long>() < 0 ||
        p["amount"].get<long long>() > 1000000)
      Problem(p.contains("amount") ? path + "/amount" : path,
              "\"amount\" should be a whole number from 0 to 1000000");
    else
      d.amount = p["amount"].get<int>();
    // Finiteness is tested again as a float because 1e300 fits a double but not the float that is
    // stored.
    if (!p.contains("chance") || !p["chance"].is_number() || !std::isfinite(p["chance"].get<double>()) ||
        p["chance"].get<double>() < 0.0 || !std::isfinite(p["chance"].get<float>()))
      Problem(p.contains("chance") ? path + "/chance" : path,
              "\"chance\" should be a finite number, 0 or more");
    else
      d.chance = p["chance"].get<float>();
    if (errors_.size() != before) return std::nullopt;
    return d;
  }

  // Writes "file:position: what". A path the scanner didn't record falls back to offset 0, the
  // start of the text.
  void Problem(const std::string& path, const std::string& what) {
    const auto it = at_.find(path);
    errors_.push_back(file_ + ":" + positions_.Where(it == at_.end() ? 0 : it->second) + ": " + what);
  }
  WheelLoadResult Fail(const std::string& path, const std::string& what) {
    Problem(path, what);
    WheelLoadResult r;
    r.error = errors_.front();
    return r;
  }

  wh::TextPositions positions_;
  std::map<std::string, std::size_t> at_;
  std::string file_;
  std::vector<std::string> errors_;
};

}  // namespace

WheelLoadResult LoadWheelFromText(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  WheelLoadResult result;
  // The byte order mark goes before positions are built, so the parser, the scanner and the
  // messages count offsets from the same start.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const wh::TextPositions positions(text);
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1, so an error at byte 5 is offset 4; a count of 0 stays at 0.
    result.error = file + ":" + positions.Where(e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON";
    return result;
  } catch (const json::out_of_range& e) {
    // A number too large to hold ("1e400"): nlohmann names the text but not where it stands.
    const std::string token = wh::TextPositions::QuotedNumber(e.what());
    result.error = file + ":" + positions.Where(positions.FirstOffsetOf(token)) +
                   ": a number too large to hold (no finite chance or amount)";
    return result;
  } catch (const json::exception& e) {
    // This handler must come last: the two above catch types derived from json::exception. No
    // position is known here, so the message points at 1:1.
    result.error = file + ":1:1: " + e.what();
    return result;
  }
  return Checker(text, file).Run(root);
}

// A file that can't be read returns with the error DataFile::Read wrote; otherwise the path
// becomes the prefix of any message.
WheelLoadResult LoadWheel(const std::filesystem::path& file) {
  WheelLoadResult result;
  const std::optional<std::string> text = wh::DataFile::Read(file, "wheel file", &result.error);
  if (!text) return result;
  return LoadWheelFromText(*text, file.string());
}

std::filesystem::path DefaultWheelFile() {
  return GameDataDir() / "wheel.json";
}

const WheelData& ShippedWheel() {
  // Runs once, on the first call, so later edits to the file are not seen until the game restarts.
  // A failed load is logged and gives a default WheelData, never the partly filled one from the
  // result.
  static const WheelData wheel = [] {
    WheelLoadResult r = LoadWheel(DefaultWheelFile());
    if (!r.ok) {
      wh::Log(r.error);
      return WheelData{};
    }
    return r.wheel;
  }();
  return wheel;
}

/*
 * Reads the list of calendar days from JSON and checks it record by record, stopping at the first
 * problem. LoadDailyRewards fetches the text and hands it to ParseDailyRewards; in both, an empty
 * result means success and a string is the message to show. Records gather in a local list that
 * replaces the caller's only at the end, so a refused file leaves the old days in place.
 */
#include "game/economy/DailyRewardsFile.h"

#include <nlohmann/json.hpp>

#include "engine/system/DataFile.h"
#include "engine/system/TextPositions.h"
#include "game/content/DataFolder.h"

namespace {
using json = nlohmann::json;

// Where the `index`-th record's field `key` is written: nlohmann keeps no positions, and each
// record names each of its fields once, so the index-th record is the index-th open brace.
std::size_t FieldOffset(std::string_view text, std::size_t index, std::string_view key) {
  // In [{"unit":"A"},{"unit":"B"}], index 1 with key "unit" stops at the brace at offset 14 and
  // returns 15, where the quoted key begins.
  std::size_t at = 0, seen = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and braces inside texts are not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '{' && seen++ == index) {
      at = i;
      break;
    }
  }
  std::string quoted(1, '"');
  quoted.append(key);
  quoted.push_back('"');
  const std::size_t field = text.find(quoted, at);
  const std::size_t close = text.find('}', at);
  // A match past the closing brace belongs to a later record. The field is then absent from this
  // one, and the message points at the record's opening brace instead.
  return field != std::string_view::npos && field < close ? field : at;
}

// A null result makes the parser refuse the record, whether the name is unknown or the sprite in
// art is empty.
std::shared_ptr<const wh::Sprite> IconNamed(const kit::Sprites& art, const std::string& name) {
  if (name == "pencil") return art.pencil;
  if (name == "eraser") return art.eraser;
  if (name == "clock") return art.clock;
  if (name == "shuffle") return art.shuffle;
  if (name == "star") return art.star;
  if (name == "coin") return art.coin;
  return nullptr;
}
}  // namespace

std::filesystem::path DefaultDailyRewardsFile() {
  return GameDataDir() / "dailyrewards.json";
}

std::optional<std::string> ParseDailyRewards(std::string_view text, const std::string& file,
                                             const kit::Sprites& art, std::vector<Reward>& out) {
  const wh::TextPositions positions(text);
  auto at = [&](std::size_t offset, const std::string& what) {
    return file + ":" + positions.Where(offset) + ": " + what;
  };
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1 and offsets here start at 0; the test keeps a count of 0 from
    // wrapping round.
    return at(e.byte > 0 ? e.byte - 1 : 0, "not valid JSON");
  }
  if (!root.is_array() || root.empty()) return at(0, "expected a list of at least one day");
  std::vector<Reward> days;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& r = root[i];
    const std::string day = "day " + std::to_string(i + 1);
    if (!r.is_object()) return at(FieldOffset(text, i, ""), day + ": expected a record");
    // Unknown names are refused before the required fields are looked at, so a misspelt "rewrad"
    // is reported by that name and not as a missing "reward".
    for (auto it = r.begin(); it != r.end(); ++it)
      if (it.key() != "unit" && it.key() != "reward" && it.key() != "icon")
        return at(FieldOffset(text, i, it.key()),
                  day + ": unknown field '" + it.key() + "' (fields: unit, reward, icon)");
    Reward w;
    // contains must come first: indexing a const json object with an absent key is undefined
    // behaviour.
    if (!r.contains("unit") || !r["unit"].is_string())
      return at(FieldOffset(text, i, "unit"), day + ": \"unit\" must be a text");
    w.unit = r["unit"].get<std::string>();
    const json* amount = r.contains("reward") ? &r["reward"] : nullptr;
    // A number written as 2.0 is refused too, since the library stores it as floating point.
    if (!amount || !amount->is_number_integer())
      return at(FieldOffset(text, i, "reward"), day + ": \"reward\" must be a whole number");
    // The range is tested at 64 bits, before the narrowing to 32 could change the value.
    const auto value = amount->get<std::int64_t>();
    if (value < 0 || value > 1'000'000)
      return at(FieldOffset(text, i, "reward"),
                day + ": \"reward\" must lie in 0..1000000, got " + std::to_string(value));
    w.reward = static_cast<std::int32_t>(value);
    if (!r.contains("icon") || !r["icon"].is_string() ||
        !(w.sprite = IconNamed(art, r["icon"].get<std::string>())))
      return at(FieldOffset(text, i, "icon"),
                day + ": \"icon\" must be one of pencil, eraser, clock, shuffle, star, coin");
    days.push_back(std::move(w));
  }
  out = std::move(days);
  return std::nullopt;
}

std::optional<std::string> LoadDailyRewards(const std::filesystem::path& file, const kit::Sprites& art,
                                            std::vector<Reward>& out) {
  std::string error;
  const std::optional<std::string> text = wh::DataFile::Read(file, "daily rewards file", &error);
  if (!text) return error;
  return ParseDailyRewards(*text, file.string(), art, out);
}

/*
 * Turns a recorded run into summed text and back. WriteReplay dumps the header, the events and the
 * end as one JSON line each, then appends a hash of those lines. ParseReplay goes the other way:
 * it settles the format version and the sum first, then splits the lines and hands them to
 * ReadHeader and ReadEvent, which check types and ranges. Rules that span lines, such as the order
 * of frames, are kept in ParseReplay itself. Writer and reader must change together, and a changed
 * layout needs a new format version.
 */
#include "engine/replay/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace wh {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kMagic = "wordheap-replay ";
constexpr std::string_view kCheck = "check ";
// No line of ours nests deeper than this; a deeper one is refused before the JSON reader
// recurses into it.
constexpr int kMaxDepth = 6;

struct Kind {
  ReplayEvent::Kind kind;
  const char* name;
};
// Both directions use this table: KindName writes from it and ReadEvent looks names up in it. A
// kind without a row would be written as "?", which the reader refuses as unknown.
constexpr Kind kKinds[] = {
    {ReplayEvent::Kind::Pin, "pin"},     {ReplayEvent::Kind::Move, "move"},
    {ReplayEvent::Kind::Down, "down"},   {ReplayEvent::Kind::Up, "up"},
    {ReplayEvent::Kind::Back, "back"},   {ReplayEvent::Kind::Focus, "focus"},
    {ReplayEvent::Kind::Pause, "pause"}, {ReplayEvent::Kind::Size, "size"},
    {ReplayEvent::Kind::Command, "cmd"},
};

const char* KindName(ReplayEvent::Kind k) {
  for (const Kind& e : kKinds)
    if (e.kind == k) return e.name;
  return "?";
}

// Counts open brackets in one pass without recursion. Brackets inside strings are skipped, and an
// escaped quote does not end a string, so a command text full of braces adds no depth. Six open
// brackets pass and a seventh is refused; the header's saved values, an array in an array in an
// object, reach three.
bool NestsTooDeep(std::string_view line) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : line) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    }
    if (c == ']' || c == '}') --depth;
  }
  return false;
}

// A line as JSON, or a discarded value.
Json ParseLine(std::string_view line) {
  if (NestsTooDeep(line)) return Json(Json::value_t::discarded);
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // callers must test for before using it.
  return Json::parse(line.begin(), line.end(), nullptr, false);
}

// Upper-case digits are refused because sums are compared as text with what Hex64 writes.
bool IsHex64(const std::string& s) {
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Readers of one value each: false when the value is missing or of another kind.
bool GetInt(const Json& j, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
  // Holds for signed and unsigned integers but not for 540.0, which the JSON library keeps as a
  // float.
  if (!j.is_number_integer()) return false;
  // Compared before the cast, since 18446744073709551615 would turn into -1 and could pass the
  // range test. The cast of `hi` needs it to be zero or more, as it is in all calls here.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return false;
  const std::int64_t v =
      j.is_number_unsigned() ? static_cast<std::int64_t>(j.get<std::uint64_t>()) : j.get<std::int64_t>();
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}
bool GetFloat(const Json& j, float* out) {
  // Whole numbers count too, so a coordinate may be written as 480.
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // Checked as a double, because converting a value outside float's range is undefined.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  *out = static_cast<float>(v);
  return true;
}

// Returns nullopt on success, otherwise the reason without the "damaged" prefix, which ParseReplay
// adds. Fields are stored as they are read, so after a failure `h` is partly filled and must be
// dropped.
std::optional<std::string> ReadHeader(const Json& j, ReplayHeader* h) {
  if (!j.is_object()) return "the header is not an object";
  const auto content = j.find("content");
  if (content == j.end() || !content->is_object() || content->empty())
    return "the header has no content hashes";
  for (const auto& [name, value] : content->items()) {
    if (!value.is_string() || !IsHex64(value.get<std::string>()))
      return "the content hash \"" + name + "\" is malformed";
    h->content[name] = value.get<std::string>();
  }
  const auto seed = j.find("seed");
  // Read without GetInt so that the full unsigned 64-bit range is allowed; a negative seed is
  // refused.
  if (seed == j.end() || !seed->is_number_unsigned()) return "the header has no seed";
  h->seed = seed->get<std::uint64_t>();
  const auto dt = j.find("dt");
  if (dt == j.end() || !GetFloat(*dt, &h->dt) || !(h->dt >= 0.0001f && h->dt <= 1.0f))
    return "the frame step is missing or out of range";
  const auto window = j.find("window");
  std::int64_t w = 0, hh = 0;
  if (window == j.end() || !window->is_array() || window->size() != 2 ||
      !GetInt((*window)[0], 1, 16384, &w) || !GetInt((*window)[1], 1, 16384, &hh))
    return "the window size is missing or out of range";
  h->width = static_cast<int>(w);
  h->height = static_cast<int>(hh);
  std::int64_t scene = 0;
  const auto sc = j.find("scene");
  if (sc == j.end() || !GetInt(*sc, 0, 1000, &scene)) return "the first scene is missing or out of range";
  h->scene = static_cast<int>(scene);
  const auto saved = j.find("saved");
  if (saved == j.end() || !saved->is_array()) return "the saved values are missing";
  for (const Json& e : *saved) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
      return "a saved value is malformed";
    // The letter picks the variant's type, so an integer 1 and a float 1.0 stay distinct. A float
    // travels as its bit pattern read as an unsigned number: 1.0 is written as 1065353216.
    ReplaySavedValue v{e[0].get<std::string>(), 0};
    const std::string type = e[1].get<std::string>();
    std::int64_t n = 0;
    if (type == "i" &&
        GetInt(e[2], std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), &n))
      v.value = static_cast<std::int32_t>(n);
    else if (type == "f" && GetInt(e[2], 0, std::numeric_limits<std::uint32_t>::max(), &n))
      v.value = std::bit_cast<float>(static_cast<std::uint32_t>(n));  // the bits, so NaN survives
    else if (type == "s" && e[2].is_string())
      v.value = e[2].get<std::string>();
    else
      return "the saved value \"" + v.key + "\" is malformed";
    h->saved.push_back(std::move(v));
  }
  const auto ads = j.find("ads");
  if (ads == j.end() || !ads->is_object()) return "the ad settings are missing";
  ReplayAds& a = h->ads;
  std::int64_t outcome = 0, amount = 0;
  const Json& o = *ads;
  // Each `contains` must stand before its lookup: `[]` with a missing key on a const JSON object
  // is undefined, and the chain stops at the first failure.
  if (!o.contains("on") || !o["on"].is_boolean() || !o.contains("noFill") || !o["noFill"].is_boolean() ||
      !o.contains("rewardLabel") || !o["rewardLabel"].is_string() || !o.contains("loadDelay") ||
      !GetFloat(o["loadDelay"], &a.loadDelay) || !o.contains("interstitialCloseAfter") ||
      !GetFloat(o["interstitialCloseAfter"], &a.interstitialCloseAfter) || !o.contains("rewardedLength") ||
      !GetFloat(o["rewardedLength"], &a.rewardedLength) || !o.contains("rewardedOutcome") ||
      !GetInt(o["rewardedOutcome"], 0, 2, &outcome) || !o.contains("rewardAmount") ||
      !GetInt(o["rewardAmount"], 0, 1'000'000, &amount))
    return "the ad settings are malformed";
  a.on = o["on"].get<bool>();
  a.noFill = o["noFill"].get<bool>();
  a.rewardLabel = o["rewardLabel"].get<std::string>();
  a.rewardedOutcome = static_cast<int>(outcome);
  a.rewardAmount = static_cast<int>(amount);
  return std::nullopt;
}

// Reads [frame, kind, values...]: [12,"move",270.5,480] gives frame 12 at x 270.5, y 480. The
// array size is fixed for each kind, so surplus values are refused, and fields the kind does not
// use keep their defaults. The frame is only checked to be non-negative here; its order is up to
// ParseReplay.
std::optional<std::string> ReadEvent(const Json& j, ReplayEvent* e) {
  if (!j.is_array() || j.size() < 2 || !j[1].is_string()) return "is not an event";
  if (!GetInt(j[0], 0, std::numeric_limits<std::int64_t>::max(), &e->frame)) return "has no frame number";
  const std::string name = j[1].get<std::string>();
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (name == k.name) kind = &k;
  if (!kind) return "is of an unknown kind";
  e->kind = kind->kind;
  switch (e->kind) {
    case ReplayEvent::Kind::Move:
    case ReplayEvent::Kind::Down:
    case ReplayEvent::Kind::Up:
      if (j.size() != 4 || !GetFloat(j[2], &e->x) || !GetFloat(j[3], &e->y)) return "has no point";
      return std::nullopt;
    case ReplayEvent::Kind::Size: {
      std::int64_t w = 0, h = 0;
      if (j.size() != 4 || !GetInt(j[2], 1, 16384, &w) || !GetInt(j[3], 1, 16384, &h)) return "has no size";
      // Sizes share the float pair with points; whole numbers up to 16384 fit a float exactly.
      e->x = static_cast<float>(w);
      e->y = static_cast<float>(h);
      return std::nullopt;
    }
    case ReplayEvent::Kind::Back:
      if (j.size() != 2) return "has values it should not";
      return std::nullopt;
    case ReplayEvent::Kind::Focus:
    case ReplayEvent::Kind::Pause:
      if (j.size() != 3 || !j[2].is_boolean()) return "has no flag";
      e->flag = j[2].get<bool>();
      return std::nullopt;
    case ReplayEvent::Kind::Pin:
    case ReplayEvent::Kind::Command:
      if (j.size() != 3 || !j[2].is_string()) return "has no text";
      e->text = j[2].get<std::string>();
      return std::nullopt;
  }
  return "is of an unknown kind";
}

std::string Damaged(const std::string& why) {
  return "damaged replay file: " + why;
}

}  // namespace

// Each byte is mixed in by xor, then a multiplication that wraps at 64 bits. Passing an earlier
// result as `h` goes on from it: hashing "a" and then "b" equals hashing "ab".
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h) {
  // Unsigned, because a signed char above 127 would be sign-extended and alter the upper bits of
  // the hash.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex64(std::uint64_t value) {
  // Sixteen digits and the terminator; short values are padded, so 255 gives 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return buf;
}

// Does not check what it is given: ranges, frame order and the form of the hashes are the caller's
// to keep, and ParseReplay refuses a file that breaks them.
std::string WriteReplay(const ReplayFile& f) {
  const ReplayHeader& h = f.header;
  Json content = Json::object();
  for (const auto& [name, hash] : h.content) content[name] = hash;
  Json saved = Json::array();
  for (const ReplaySavedValue& v : h.saved) {
    if (const auto* i = std::get_if<std::int32_t>(&v.value))
      saved.push_back({v.key, "i", *i});
    else if (const auto* x = std::get_if<float>(&v.value))
      saved.push_back({v.key, "f", std::bit_cast<std::uint32_t>(*x)});
    else
      saved.push_back({v.key, "s", std::get<std::string>(v.value)});
  }
  const ReplayAds& a = h.ads;
  const Json header{{"content", content},
                    {"seed", h.seed},
                    {"dt", h.dt},
                    {"window", {h.width, h.height}},
                    {"scene", h.scene},
                    {"saved", saved},
                    {"ads",
                     {{"on", a.on},
                      {"loadDelay", a.loadDelay},
                      {"noFill", a.noFill},
                      {"rewardedOutcome", a.rewardedOutcome},
                      {"rewardLabel", a.rewardLabel},
                      {"rewardAmount", a.rewardAmount},
                      {"interstitialCloseAfter", a.interstitialCloseAfter},
                      {"rewardedLength", a.rewardedLength}}}};
  // No indent keeps each value on one line, and line breaks inside strings are escaped, so
  // splitting at '\n' is sound. Invalid UTF-8 is replaced, where the default would throw.
  const auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  std::string body = dump(header) + "\n";
  for (const ReplayEvent& e : f.events) {
    // A list that is not made of key and value pairs becomes a JSON array, to which the values are
    // appended.
    Json line{e.frame, KindName(e.kind)};
    switch (e.kind) {
      case ReplayEvent::Kind::Move:
      case ReplayEvent::Kind::Down:
      case ReplayEvent::Kind::Up:
        line.push_back(e.x);
        line.push_back(e.y);
        break;
      case ReplayEvent::Kind::Size:
        // Written as integers because GetInt refuses a number with a fraction part.
        line.push_back(static_cast<int>(e.x));
        line.push_back(static_cast<int>(e.y));
        break;
      case ReplayEvent::Kind::Focus:
      case ReplayEvent::Kind::Pause:
        line.push_back(e.flag);
        break;
      case ReplayEvent::Kind::Pin:
      case ReplayEvent::Kind::Command:
        line.push_back(e.text);
        break;
      case ReplayEvent::Kind::Back:
        break;
    }
    body += dump(line) + "\n";
  }
  body += dump(Json{{"end", f.endFrame}, {"hash", f.finalHash}}) + "\n";
  // The sum covers `body` with its last newline, but neither the version line nor the check line.
  return std::string(kMagic) + std::to_string(kReplayFormatVersion) + "\n" + body + std::string(kCheck) +
         Hex64(Fnv1a(body)) + "\n";
}

// The version is judged before the sum and the JSON, so a file of another format is reported as
// such and not as damaged.
std::variant<ReplayFile, std::string> ParseReplay(std::string_view bytes) {
  if (bytes.size() > kMaxReplayBytes) return std::string("not a replay file: larger than any recording");
  if (bytes.substr(0, kMagic.size()) != kMagic)
    return std::string("not a replay file (it does not begin with \"wordheap-replay\")");
  const std::size_t firstEnd = bytes.find('\n');
  if (firstEnd == std::string_view::npos) return Damaged("it ends after its first line");
  // The magic text holds no newline, so the first one lies at or after its end and the length
  // cannot wrap.
  const std::string_view version = bytes.substr(kMagic.size(), firstEnd - kMagic.size());
  int v = 0;
  // Nine digits at most, 999999999, keep `v` within an int.
  if (version.empty() || version.size() > 9) return Damaged("its format version is not a number");
  for (char c : version) {
    if (c < '0' || c > '9') return Damaged("its format version is not a number");
    v = v * 10 + (c - '0');
  }
  if (v != kReplayFormatVersion)
    return "this replay was recorded in replay format " + std::to_string(v) + "; this game plays format " +
           std::to_string(kReplayFormatVersion) + " only";

  // The check line is the last one; everything between the first line and it is summed.
  std::string_view rest = bytes.substr(firstEnd + 1);
  // At least two bytes, or the `size() - 2` below would wrap.
  if (rest.size() < 2 || rest.back() != '\n')
    return Damaged("it is cut short (it does not end with its check line)");
  // Starts just before the final newline, so it finds the one that ends the line above the check
  // line. With none, the check line stands alone and the body is empty, which the line count below
  // refuses.
  const std::size_t checkAt = rest.rfind('\n', rest.size() - 2);
  const std::size_t checkBegin = checkAt == std::string_view::npos ? 0 : checkAt + 1;
  const std::string_view checkLine = rest.substr(checkBegin, rest.size() - 1 - checkBegin);
  // The prefix is compared first: it proves the line long enough for the second `substr`, which
  // would throw if it began past the end.
  if (checkLine.substr(0, kCheck.size()) != kCheck || !IsHex64(std::string(checkLine.substr(kCheck.size()))))
    return Damaged("it is cut short (it does not end with its check line)");
  const std::string_view body = rest.substr(0, checkBegin);
  if (Hex64(Fnv1a(body)) != checkLine.substr(kCheck.size()))
    return Damaged("its check sum does not match its contents (it was changed or cut)");

  ReplayFile f;
  std::vector<std::string_view> lines;
  // The body is empty or ends in a newline, so `find` succeeds on each turn.
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t nl = body.find('\n', at);
    lines.push_back(body.substr(at, nl - at));
    at = nl + 1;
  }
  if (lines.size() < 2) return Damaged("it has no header or no end");
  const Json header = ParseLine(lines.front());
  if (header.is_discarded()) return Damaged("its header is not readable");
  if (auto why = ReadHeader(header, &f.header)) return Damaged(*why);
  const Json end = ParseLine(lines.back());
  // The bound on the end frame also bounds the events, since none may come after it.
  if (end.is_discarded() || !end.is_object() || !end.contains("end") || !end.contains("hash") ||
      !GetInt(end["end"], 0, kMaxReplayFrames, &f.endFrame) || !end["hash"].is_string() ||
      !IsHex64(end["hash"].get<std::string>()))
    return Damaged("its end line is malformed");
  f.finalHash = end["hash"].get<std::string>();
  std::int64_t lastFrame = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 2) + " ";
    const Json j = ParseLine(lines[i]);
    if (j.is_discarded()) return Damaged(where + "is not readable");
    ReplayEvent e;
    if (auto why = ReadEvent(j, &e)) return Damaged(where + *why);
    // Equal frames are fine: several inputs can fall between the same two frames, and they keep
    // their file order.
    if (e.frame < lastFrame)
      return Damaged(where + "goes back in time (frame " + std::to_string(e.frame) + ")");
    if (e.frame > f.endFrame) return Damaged(where + "comes after the end of the run");
    lastFrame = e.frame;
    f.events.push_back(std::move(e));
  }
  return f;
}

}  // namespace wh

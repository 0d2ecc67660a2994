/*
 * Builds the ad settings from a small JSON file and environment variables, turning a bad value
 * into an entry of a problem list rather than an error. Load reads the file under a size cap and
 * hands From the parsed object, or an empty one when the file is unusable. From then runs one
 * Reader over the fields, and each of its setters looks its value up through Find. The key and
 * units are read first, because keysValid is taken from the problem list while it can hold only
 * their problems.
 */
#include "engine/ads/AdSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/system/PrivateFile.h"

namespace wh {
namespace {

using Json = nlohmann::json;

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A setting's text: the environment first, then the file. Nothing when neither has it; a file
// value that is not a text counts as malformed.
struct Raw {
  std::optional<std::string> text;
  bool wrongKind = false;
};

// A variable that is set wins even when it is empty: "" then goes to the checks as the value, and
// the file is not consulted.
Raw Find(const Json& file, const AdSettings::Env& env, const char* field, const char* var) {
  Raw r;
  if (env) {
    if (const char* v = env(var)) {
      r.text = v;
      return r;
    }
  }
  if (!file.is_object() || !file.contains(field)) return r;
  const Json& v = file.at(field);
  // Booleans and numbers are turned back into text so that one set of parsers serves both sources:
  // a JSON true and a variable "true" both reach Flag as "true". A JSON null, array or object is
  // the wrong kind, so it is reported as malformed and not treated as absent.
  if (v.is_string())
    r.text = v.get<std::string>();
  else if (v.is_boolean())
    r.text = v.get<bool>() ? "true" : "false";
  else if (v.is_number())
    r.text = v.dump();
  else
    r.wrongKind = true;
  return r;
}

// Accepts a text only when strtod consumes all of it: "2.5" gives 2.5, while "2.5s" stops at the
// "s" and is refused.
std::optional<double> Number(const std::string& s) {
  if (s.empty() || s.size() > 32) return std::nullopt;
  char* end = nullptr;
  // strtod reports overflow through errno but never clears it, so an old error would otherwise
  // refuse a good number. It also reads "inf" and "nan", which the isfinite test turns away.
  errno = 0;
  const double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

class Reader {
 public:
  // Holds references only, so the file, the environment function and the settings must outlive the
  // reader.
  Reader(const Json& file, const AdSettings::Env& env, AdSettings& out) : file_(file), env_(env), out_(out) {}

  void Key(std::string& to, const char* field, const char* var, bool (*check)(std::string_view)) {
    Raw r = Find(file_, env_, field, var);
    // The wrong kind is tested before "missing", since Find leaves the text unset in both cases.
    if (r.wrongKind || (r.text && !check(*r.text))) return Bad(field, "malformed");
    if (!r.text) return Bad(field, "missing");
    to = *r.text;
  }
  void Seconds(float& to, const char* field, const char* var, double most) {
    Raw r = Find(file_, env_, field, var);
    // An absent optional setting keeps its default silently; one of the wrong kind goes on and is
    // reported.
    if (!r.text && !r.wrongKind) return;
    auto d = r.text ? Number(*r.text) : std::nullopt;
    if (!d || *d < 0.0 || *d > most) return Bad(field, "malformed");
    to = static_cast<float>(*d);
  }
  void Whole(int& to, const char* field, const char* var, int least, int most) {
    Raw r = Find(file_, env_, field, var);
    if (!r.text && !r.wrongKind) return;
    auto d = r.text ? Number(*r.text) : std::nullopt;
    // Comparing with the floor admits whole numbers in any spelling: "2.0" and "1e3" pass as 2 and
    // 1000, "2.5" does not. The range test comes before the cast, because converting a double that
    // does not fit an int is undefined.
    if (!d || *d != std::floor(*d) || *d < least || *d > most) return Bad(field, "malformed");
    to = static_cast<int>(*d);
  }
  void Flag(bool& to, const char* field, const char* var) {
    Raw r = Find(file_, env_, field, var);
    if (!r.text && !r.wrongKind) return;
    if (r.text && (*r.text == "true" || *r.text == "1"))
      to = true;
    else if (r.text && (*r.text == "false" || *r.text == "0"))
      to = false;
    else
      Bad(field, "malformed");
  }
  void Outcome(RewardedOutcome& to, const char* field, const char* var) {
    Raw r = Find(file_, env_, field, var);
    if (!r.text && !r.wrongKind) return;
    if (r.text && *r.text == "player")
      to = RewardedOutcome::kPlayer;
    else if (r.text && *r.text == "complete")
      to = RewardedOutcome::kComplete;
    else if (r.text && *r.text == "skip")
      to = RewardedOutcome::kSkip;
    else
      Bad(field, "malformed");
  }
  void Label(std::string& to, const char* field, const char* var) {
    Raw r = Find(file_, env_, field, var);
    if (!r.text && !r.wrongKind) return;
    if (!r.text || r.text->size() > 256) return Bad(field, "malformed");
    to = *r.text;
  }

 private:
  void Bad(const char* field, const char* what) {
    out_.problems.push_back(std::string(field) + " (" + what + ")");
  }
  const Json& file_;
  const AdSettings::Env& env_;
  AdSettings& out_;
};

}  // namespace

bool AdSettings::IsSdkKey(std::string_view text) {
  return text.size() == 86 && std::all_of(text.begin(), text.end(), IsAlnum);
}

bool AdSettings::IsAdUnit(std::string_view text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), IsLowerHex);
}

AdSettings AdSettings::From(const Json& file, const Env& env) {
  AdSettings s;
  Reader r(file, env, s);
  r.Key(s.sdkKey, "sdkKey", "WORDHEAP_ADS_SDK_KEY", &AdSettings::IsSdkKey);
  r.Key(s.bannerUnit, "bannerUnit", "WORDHEAP_ADS_BANNER_UNIT", &AdSettings::IsAdUnit);
  r.Key(s.interstitialUnit, "interstitialUnit", "WORDHEAP_ADS_INTERSTITIAL_UNIT", &AdSettings::IsAdUnit);
  r.Key(s.rewardedUnit, "rewardedUnit", "WORDHEAP_ADS_REWARDED_UNIT", &AdSettings::IsAdUnit);
  // This must stay ahead of the behaviour settings: they append to the same list, so a malformed
  // loadDelay would otherwise turn the ads off.
  s.keysValid = s.problems.empty();
  // One bad entry clears all four, so a caller never gets a partial set.
  if (!s.keysValid)
    s.sdkKey.clear(), s.bannerUnit.clear(), s.interstitialUnit.clear(), s.rewardedUnit.clear();
  r.Seconds(s.loadDelay, "loadDelay", "WORDHEAP_ADS_LOAD_DELAY", 60.0);
  r.Flag(s.noFill, "noFill", "WORDHEAP_ADS_NO_FILL");
  r.Outcome(s.rewardedOutcome, "rewardedOutcome", "WORDHEAP_ADS_REWARDED_OUTCOME");
  r.Label(s.rewardLabel, "rewardLabel", "WORDHEAP_ADS_REWARD_LABEL");
  r.Whole(s.rewardAmount, "rewardAmount", "WORDHEAP_ADS_REWARD_AMOUNT", 0, 1000000);
  r.Seconds(s.interstitialCloseAfter, "interstitialCloseAfter", "WORDHEAP_ADS_INTERSTITIAL_CLOSE_AFTER",
            60.0);
  r.Seconds(s.rewardedLength, "rewardedLength", "WORDHEAP_ADS_REWARDED_LENGTH", 600.0);
  return s;
}

AdSettings AdSettings::Load(const std::filesystem::path& dataDir, const Env& env) {
  const std::filesystem::path path = dataDir / "ads.json";
  std::string why;
  int err = 0;
  const int fd = OpenPrivateFile(path, O_RDONLY, 0600, &why, &err);
  if (fd < 0) {
    AdSettings s = From(Json::object(), env);
    // A file that does not exist is an ordinary case and adds no problem; any other failure to
    // open it is put first in the list.
    if (err != ENOENT) s.problems.insert(s.problems.begin(), "ads.json (" + why + ")");
    return s;
  }
  std::string text;
  struct stat st {};
  // The size is tested before reading and again in the loop, since the file can grow in between.
  // Exactly 65536 bytes still pass both tests.
  bool tooBig = ::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes;
  if (!tooBig) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
      if (text.size() > kMaxFileBytes) {
        tooBig = true;
        break;
      }
    }
  }
  ::close(fd);
  if (tooBig) {
    AdSettings s = From(Json::object(), env);
    s.problems.insert(s.problems.begin(), "ads.json (larger than 64 KiB)");
    return s;
  }
  // The parser's message quotes the text near the fault, which may be the key: only the place
  // is reported.
  Json file = Json::parse(text, nullptr, false);
  // With exceptions off, a syntax error yields a discarded value. Valid JSON that is not an
  // object, such as [], is refused here too.
  if (file.is_discarded() || !file.is_object()) {
    AdSettings s = From(Json::object(), env);
    s.problems.insert(s.problems.begin(), "ads.json (not a JSON object)");
    return s;
  }
  return From(file, env);
}

// With good keys and a bad delay the line reads "Ad settings: loadDelay (malformed); the defaults
// are kept for those".
std::string AdSettings::ProblemLine() const {
  if (problems.empty()) return {};
  std::string line = keysValid ? "Ad settings: " : "Ads are off: ";
  for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? ", " : "") + problems[i];
  line += keysValid ? "; the defaults are kept for those" : "";
  return line;
}

}  // namespace wh

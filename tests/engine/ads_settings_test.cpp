// The ad settings: the key and units are checked for their forms, a fault names the setting and
// never shows its value, the environment overrides the file, and the file is read only when it
// is a small plain file of the player's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/ads/AdSettings.h"
#include "support/TempDir.h"

using wh::AdSettings;
using Json = nlohmann::json;

namespace {

// Builds ad settings from a JSON object plus a lookup of environment variables, or from a file in
// a folder, and reads back keysValid, the list of problems and the one-line message. Most cases
// start from one valid object and change a field or two. A bad key or unit turns ads off, while a
// bad behaviour setting is reported but leaves them on. The last test rewrites one path step by
// step, so its order matters.
const std::string kKey = std::string(43, 'a') + std::string(33, 'Z') + "0123456789";
Json Good() {
  return {{"sdkKey", kKey},
          {"bannerUnit", "0123456789abcdef"},
          {"interstitialUnit", "fedcba9876543210"},
          {"rewardedUnit", "00000000000000ff"}};
}
AdSettings::Env NoEnv() {
  return [](const char*) -> const char* { return nullptr; };
}
AdSettings::Env EnvOf(std::map<std::string, std::string> vars) {
  // The lambda owns the map through a shared pointer: its copies share one map, and the c_str()
  // pointers it hands out stay valid while one copy lives.
  auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
  return [shared](const char* name) -> const char* {
    auto it = shared->find(name);
    return it == shared->end() ? nullptr : it->second.c_str();
  };
}
// The temporary stream truncates an existing file and closes at the end of the statement, so the
// whole text is there before the next Load reads it.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

}  // namespace

TEST(AdSettings, FormsOfTheKeyAndTheUnits) {
  // The key has 43 + 33 + 10 = 86 letters and digits. Dropping one gives 85 and adding one gives
  // 87, both refused; the last two keys keep the length at 86, so only the dash or the non-ASCII
  // byte can be the reason.
  EXPECT_TRUE(AdSettings::IsSdkKey(kKey));
  EXPECT_FALSE(AdSettings::IsSdkKey(kKey.substr(1)));
  EXPECT_FALSE(AdSettings::IsSdkKey(kKey + "a"));
  EXPECT_FALSE(AdSettings::IsSdkKey(kKey.substr(1) + "-"));
  EXPECT_FALSE(AdSettings::IsSdkKey(kKey.substr(1) + "\xc3"));
  EXPECT_TRUE(AdSettings::IsAdUnit("0123456789abcdef"));
  for (const char* bad : {"0123456789ABCDEF", "0123456789abcdeg", "0123456789abcde", "0123456789abcdef0", ""})
    EXPECT_FALSE(AdSettings::IsAdUnit(bad)) << bad;
}

TEST(AdSettings, EachBadSettingIsNamedNeverShownAndAdsStayOff) {
  const struct {
    const char* field;
    Json value;  // null: left out
    const char* problem;
  } cases[] = {
      {"sdkKey", nullptr, "sdkKey (missing)"},
      {"sdkKey", kKey.substr(0, 85) + "!", "sdkKey (malformed)"},
      {"sdkKey", 12345, "sdkKey (malformed)"},
      {"bannerUnit", "0123456789ABCDEF", "bannerUnit (malformed)"},
      {"interstitialUnit", nullptr, "interstitialUnit (missing)"},
      {"rewardedUnit", "00000000000000fX", "rewardedUnit (malformed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    Json file = Good();
    // Null is this table's mark for a missing field; it is not written into the object as a JSON
    // null.
    if (c.value.is_null())
      file.erase(c.field);
    else
      file[c.field] = c.value;
    AdSettings s = AdSettings::From(file, NoEnv());
    EXPECT_FALSE(s.keysValid);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0], c.problem);
    const std::string line = s.ProblemLine();
    EXPECT_EQ(line, std::string("Ads are off: ") + c.problem);
    // No value of the file shows in the line, good or bad.
    for (const auto& [k, v] : file.items())
      if (v.is_string()) {
        // The sdkKey given as the number 12345 is no string and is passed over here; the exact
        // comparison of the line covers it.
        EXPECT_EQ(line.find(v.get<std::string>()), std::string::npos) << k;
      }
    // One bad field clears the valid ones too: with only bannerUnit malformed, the good sdkKey
    // must still come back empty.
    EXPECT_TRUE(s.sdkKey.empty() && s.bannerUnit.empty() && s.rewardedUnit.empty())
        << "nothing half-set is kept";
  }
  AdSettings good = AdSettings::From(Good(), NoEnv());
  EXPECT_TRUE(good.keysValid);
  EXPECT_TRUE(good.ProblemLine().empty());
  EXPECT_EQ(good.sdkKey, kKey);
}

TEST(AdSettings, TheEnvironmentOverridesTheFile) {
  Json file = Good();
  file["bannerUnit"] = "bad";
  file["loadDelay"] = 9;
  // Both file values lose: the malformed unit does no harm once a good variable replaces it, and
  // the text "0.25" is parsed to a number in place of 9.
  AdSettings s = AdSettings::From(
      file, EnvOf({{"WORDHEAP_ADS_BANNER_UNIT", "aaaaaaaaaaaaaaaa"}, {"WORDHEAP_ADS_LOAD_DELAY", "0.25"}}));
  EXPECT_TRUE(s.keysValid);
  EXPECT_EQ(s.bannerUnit, "aaaaaaaaaaaaaaaa");
  EXPECT_FLOAT_EQ(s.loadDelay, 0.25f);
  AdSettings fromEnvOnly =
      AdSettings::From(Json::object(), EnvOf({{"WORDHEAP_ADS_SDK_KEY", kKey},
                                              {"WORDHEAP_ADS_BANNER_UNIT", "0000000000000001"},
                                              {"WORDHEAP_ADS_INTERSTITIAL_UNIT", "0000000000000002"},
                                              {"WORDHEAP_ADS_REWARDED_UNIT", "0000000000000003"}}));
  EXPECT_TRUE(fromEnvOnly.keysValid);
  AdSettings badEnv = AdSettings::From(Good(), EnvOf({{"WORDHEAP_ADS_SDK_KEY", "short"}}));
  EXPECT_FALSE(badEnv.keysValid) << "a bad variable is not mended by a good file";
}

TEST(AdSettings, BehaviourSettingsAreReadOrKeepTheirDefaults) {
  Json file = Good();
  file.update({{"loadDelay", 0},
               {"noFill", true},
               {"rewardedOutcome", "skip"},
               {"rewardLabel", "Coins"},
               {"rewardAmount", 10},
               {"interstitialCloseAfter", 1.5},
               {"rewardedLength", 0.5}});
  AdSettings s = AdSettings::From(file, NoEnv());
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.loadDelay, 0.0f);
  EXPECT_TRUE(s.noFill);
  EXPECT_EQ(s.rewardedOutcome, wh::RewardedOutcome::kSkip);
  EXPECT_EQ(s.rewardLabel, "Coins");
  EXPECT_EQ(s.rewardAmount, 10);
  EXPECT_EQ(s.interstitialCloseAfter, 1.5f);
  EXPECT_EQ(s.rewardedLength, 0.5f);

  const AdSettings defaults;
  // Each value is wrong in type, range or spelling: -1 and 61 lie outside what loadDelay accepts,
  // "Skip" differs from the accepted "skip" only by case, and 2.5 is not a whole amount.
  const struct {
    const char* field;
    Json value;
  } bad[] = {{"loadDelay", -1},      {"loadDelay", "soon"},          {"loadDelay", 61},
             {"noFill", "yes"},      {"rewardedOutcome", "Skip"},    {"rewardAmount", 2.5},
             {"rewardAmount", -1},   {"rewardLabel", Json::array()}, {"rewardLabel", std::string(300, 'x')},
             {"rewardedLength", 1e9}};
  for (const auto& b : bad) {
    SCOPED_TRACE(std::string(b.field) + " = " + b.value.dump().substr(0, 20));
    Json f = Good();
    f[b.field] = b.value;
    AdSettings t = AdSettings::From(f, NoEnv());
    EXPECT_TRUE(t.keysValid) << "ads stay on";
    ASSERT_EQ(t.problems.size(), 1u);
    EXPECT_EQ(t.problems[0], std::string(b.field) + " (malformed)");
    EXPECT_EQ(t.loadDelay, defaults.loadDelay);
    EXPECT_EQ(t.rewardAmount, defaults.rewardAmount);
    EXPECT_EQ(t.rewardLabel, defaults.rewardLabel);
    EXPECT_EQ(t.rewardedOutcome, defaults.rewardedOutcome);
  }
}

TEST(AdSettings, TheFileIsReadOnlyWhenPlainSmallAndNoLink) {
  TempDir dir;
  const auto file = dir.path() / "ads.json";
  EXPECT_FALSE(AdSettings::Load(dir.path(), NoEnv()).keysValid);
  // A missing file adds no problem of its own, and absent behaviour settings are not reported, or
  // the count would pass four.
  EXPECT_EQ(AdSettings::Load(dir.path(), NoEnv()).problems.size(), 4u)
      << "no file: the four keys are missing";

  Write(file, Good().dump());
  EXPECT_TRUE(AdSettings::Load(dir.path(), NoEnv()).keysValid);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Load itself must tighten the mode, so stat comes after it. Under the common umask 022 the file
  // is created as 0644, and 0644 & 077 would leave 044.
  EXPECT_EQ(st.st_mode & 077, 0u) << "a file holding the key is kept to its owner";

  // Not JSON: the parser's message would quote the text, so only the file is named.
  Write(file, "{\"sdkKey\": \"" + kKey + "\", oops}");
  AdSettings broken = AdSettings::Load(dir.path(), NoEnv());
  EXPECT_FALSE(broken.keysValid);
  EXPECT_EQ(broken.problems.front(), "ads.json (not a JSON object)");
  EXPECT_EQ(broken.ProblemLine().find(kKey), std::string::npos);

  Json big = Good();
  // The label alone has kMaxFileBytes characters, so its quotes and the other fields push the file
  // past the limit. A label this long is malformed as well, yet the size must be the first
  // problem.
  big["rewardLabel"] = std::string(AdSettings::kMaxFileBytes, 'x');
  Write(file, big.dump());
  AdSettings tooBig = AdSettings::Load(dir.path(), NoEnv());
  EXPECT_FALSE(tooBig.keysValid);
  EXPECT_EQ(tooBig.problems.front(), "ads.json (larger than 64 KiB)");

  const auto real = dir.path() / "elsewhere.json";
  Write(real, Good().dump());
  // The name must be free first, since create_symlink fails on an existing path. The target holds
  // valid settings, so the link is the only reason to refuse.
  std::filesystem::remove(file);
  std::filesystem::create_symlink(real, file);
  AdSettings linked = AdSettings::Load(dir.path(), NoEnv());
  EXPECT_FALSE(linked.keysValid) << "a link is not followed";
  // rfind from position 0 can only match at the start, so this checks the prefix and leaves the
  // reason in brackets open.
  EXPECT_EQ(linked.problems.front().rfind("ads.json (", 0), 0u);

  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(AdSettings::Load(dir.path(), NoEnv()).keysValid);
}

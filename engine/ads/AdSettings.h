// The ad network's settings: the publisher's key and ad units, and how the built-in network
// behaves (so that tests can make ads instant and certain). They come from `ads.json` in the
// data folder, and environment variables override the file:
//
//   file field               environment variable                 form, default
//   sdkKey                   WORDHEAP_ADS_SDK_KEY                 86 letters and digits
//   bannerUnit               WORDHEAP_ADS_BANNER_UNIT             16 lower-case hex digits
//   interstitialUnit         WORDHEAP_ADS_INTERSTITIAL_UNIT       16 lower-case hex digits
//   rewardedUnit             WORDHEAP_ADS_REWARDED_UNIT           16 lower-case hex digits
//   loadDelay                WORDHEAP_ADS_LOAD_DELAY              seconds 0..60, 2
//   noFill                   WORDHEAP_ADS_NO_FILL                 true/false, false (every load fails)
//   rewardedOutcome          WORDHEAP_ADS_REWARDED_OUTCOME        "player", "complete", "skip"; "player"
//   rewardLabel              WORDHEAP_ADS_REWARD_LABEL            text up to 256 bytes, "Pencils"
//   rewardAmount             WORDHEAP_ADS_REWARD_AMOUNT           integer 0..1000000, 2
//   interstitialCloseAfter   WORDHEAP_ADS_INTERSTITIAL_CLOSE_AFTER seconds 0..60, 3
//   rewardedLength           WORDHEAP_ADS_REWARDED_LENGTH         seconds 0..600, 5
//
// The key and the units are never compiled in and never logged: a missing or malformed one is
// named, never shown, and ads stay off. A malformed behaviour setting is named and its default kept.
#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

enum class RewardedOutcome {
  kPlayer,    // the player watches and closes the ad
  kComplete,  // the ad plays to its end and closes itself
  kSkip,      // the ad closes itself at once, as a player who skips it
};

struct AdSettings {
  std::string sdkKey, bannerUnit, interstitialUnit, rewardedUnit;
  float loadDelay = 2.0f;
  bool noFill = false;
  RewardedOutcome rewardedOutcome = RewardedOutcome::kPlayer;
  std::string rewardLabel = "Pencils";
  int rewardAmount = 2;
  float interstitialCloseAfter = 3.0f;
  float rewardedLength = 5.0f;

  // Each setting that is missing or malformed, as "name (missing)" or "name (malformed)".
  std::vector<std::string> problems;
  bool keysValid = false;  // the key and the three units are all there and well formed

  using Env = std::function<const char*(const char*)>;
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  // Reads `dataDir`/ads.json (when it is there) and the environment.
  static AdSettings Load(const std::filesystem::path& dataDir, const Env& env);
  // The same from a parsed file (an empty object when there is none).
  static AdSettings From(const nlohmann::json& file, const Env& env);

  static bool IsSdkKey(std::string_view text);
  static bool IsAdUnit(std::string_view text);

  // The one log line for the problems, naming settings and never their values; empty when none.
  std::string ProblemLine() const;
};

}  // namespace wh

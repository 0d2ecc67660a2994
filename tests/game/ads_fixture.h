// A match scene with the house-ad network switched on through the environment: ads load at once
// and the rewarded ad counts down one second, so a test decides every outcome itself.
#pragma once
#include <cstdlib>
#include <map>
#include <string>

#include "engine/ads/AdSystem.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/economy/InGameShopSceenController.h"
#include "tests/game/match_fixture.h"

namespace adstest {

inline const std::string kKey = std::string(40, 'K') + "0123456789" + std::string(36, 'z');
inline const std::string kBanner = "0123456789abcdef";
inline const std::string kInterstitial = "00000000000000aa";
inline const std::string kRewarded = "00000000000000bb";

// Sets the ad variables for one test and takes them away again.
class AdEnv {
 public:
  explicit AdEnv(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> vars = {{"WORDHEAP_ADS_SDK_KEY", kKey},
                                               {"WORDHEAP_ADS_BANNER_UNIT", kBanner},
                                               {"WORDHEAP_ADS_INTERSTITIAL_UNIT", kInterstitial},
                                               {"WORDHEAP_ADS_REWARDED_UNIT", kRewarded},
                                               {"WORDHEAP_ADS_LOAD_DELAY", "0"},
                                               {"WORDHEAP_ADS_REWARDED_LENGTH", "1"},
                                               {"WORDHEAP_ADS_INTERSTITIAL_CLOSE_AFTER", "0.5"}};
    for (auto& [k, v] : extra) vars[k] = v;
    for (auto& [k, v] : vars) {
      if (v == "<unset>") continue;
      ::setenv(k.c_str(), v.c_str(), 1);
      names_.push_back(k);
    }
    InGameShopSceenController::powerUpName.reset();
  }
  ~AdEnv() {
    for (auto& k : names_) ::unsetenv(k.c_str());
    InGameShopSceenController::powerUpName.reset();
  }
  AdEnv(const AdEnv&) = delete;
  AdEnv& operator=(const AdEnv&) = delete;

 private:
  std::vector<std::string> names_;
};

// The environment must be in place before the host reads it, so it comes first.
struct AdMatch {
  explicit AdMatch(matchtest::MatchSetup s = {}, std::map<std::string, std::string> extra = {})
      : env(std::move(extra)), m(s) {}
  AdEnv env;
  matchtest::Match m;

  wh::HouseAdNetwork* net() {
    return dynamic_cast<wh::HouseAdNetwork*>(m.world().GetSystem<wh::AdSystem>()->network());
  }
  // Start-up: the network starts, then the banner and both loads finish.
  void Started() {
    m.Frames(3);
    ASSERT_NE(net(), nullptr);
    ASSERT_TRUE(net()->initialized());
    ASSERT_TRUE(net()->IsRewardedAdReady(kRewarded));
  }
  // Asks for a rewarded ad under `name`, watches it to the end and closes it.
  void WatchRewarded(const std::optional<std::string>& name) {
    InGameShopSceenController::powerUpName = name;
    AdManager::Instance->ShowRewardedAd();
    ASSERT_TRUE(net()->FullScreenShowing());
    m.Seconds(1.1f);
    net()->CloseRewarded();
    m.Frames(1);
  }
  // The rewarded ad loads again 2 s of game time after a reward.
  void Reloaded() { m.Seconds(2.1f); }
};

}  // namespace adstest

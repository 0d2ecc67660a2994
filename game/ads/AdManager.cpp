/*
 * Connects the ad network's events to the saved hints and restores and to the continue after a
 * lost match. Awake claims Instance, copies the ad units from the settings and starts the network;
 * the initialised event then requests the banner, the interstitial and the rewarded ad. A show
 * call either shows a ready ad or requests a load for a later call. A reward event picks its
 * payout by the name in InGameShopSceenController::powerUpName, then schedules RewardP to load the
 * next rewarded ad. The reward subscriptions follow enable and disable, while the initialised one
 * lasts until destruction.
 */
#include "game/ads/AdManager.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/economy/InGameShopSceenController.h"
#include "game/match/GameManager.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/state/prefmanager.h"

AdManager* AdManager::Instance = nullptr;

namespace {

// The saved counts go through the progress store when the scene has one, else straight to the
// store underneath (a reward that lands after its screens have gone still reaches the save).
struct Stock {
  const char* key;
  // Member pointers let Read and Write serve both counts with one fallback rule.
  std::int32_t (prefmanager::*get)();
  void (prefmanager::*set)(std::int32_t);
};
constexpr Stock kHints{keys::kHint, &prefmanager::Gethintvalue, &prefmanager::SetHintValue};
constexpr Stock kRestores{keys::kRestore, &prefmanager::GetRestorevalue, &prefmanager::SetRestoreValue};

std::int32_t Read(const Stock& s) {
  if (prefmanager* pm = prefmanager::instance) return (pm->*s.get)();
  // A count that was never saved reads as 0, so a first reward brings it to 2.
  return wh::Prefs::GetInt(s.key, 0);
}
void Write(const Stock& s, std::int32_t value) {
  if (prefmanager* pm = prefmanager::instance)
    (pm->*s.set)(value);
  else
    wh::Prefs::SetInt(s.key, value);
}
// Stars are only read here, to refresh a label; no payout changes them.
std::int32_t StoredStars() {
  if (prefmanager* pm = prefmanager::instance) return pm->GetStarvalue();
  return wh::Prefs::GetInt(keys::kStars, 0);
}

}  // namespace

void AdManager::Describe(wh::TypeBuilder<AdManager>& t) {
  t.Static("Instance", &AdManager::Instance)
      .Method("ShowInterstitial", &AdManager::ShowInterstitial)
      .Method("ShowRewardedAd", &AdManager::ShowRewardedAd)
      .Method("LoadBanner", &AdManager::LoadBanner)
      .Method("LoadInterstitial", &AdManager::LoadInterstitial)
      .Method("LoadRewardedAd", &AdManager::LoadRewardedAd)
      .Method("RewardP", &AdManager::RewardP)
      .Invokable(kRewardP)
      // The network's records cannot be written in a request: the protocol passes the unit and,
      // for a reward, its label and amount.
      .Method(
          "OnRewardedAdLoaded",
          +[](AdManager& self, std::string adUnitId) {
            self.OnRewardedAdLoaded(adUnitId, wh::AdInfo{adUnitId, ""});
          })
      .Method(
          "OnRewardedAdReceivedReward",
          +[](AdManager& self, std::string adUnitId, std::string label, std::int32_t amount) {
            // Enters the same handler as a network event, so a request also pays by powerUpName
            // and schedules the reload.
            self.OnRewardedAdReceivedReward(adUnitId, wh::AdReward{label, amount}, wh::AdInfo{adUnitId, ""});
          });
}

// Looked up on each call and never stored; null covers both a world without an AdSystem and an
// AdSystem without a network.
wh::AdNetwork* AdManager::Network() const {
  auto* ads = gameObject().world().GetSystem<wh::AdSystem>();
  return ads ? ads->network() : nullptr;
}

void AdManager::Awake() {
  if (Instance && Instance != this) {
    // One service per run: a later one goes at once and never starts the network again.
    duplicate_ = true;
    gameObject().world().Destroy(&gameObject());
    return;
  }
  // Claimed before the network check, so callers find an instance even with ads off; its methods
  // then take their null-network paths.
  Instance = this;
  gameObject().DontDestroyOnLoad();
  wh::AdNetwork* net = Network();
  if (!net) return;  // ads are off; the settings' line in the log says why
  // The system needs no test of its own: a non-null Network() has already shown that it exists.
  const wh::AdSettings& s = gameObject().world().GetSystem<wh::AdSystem>()->settings();
  bannerUnit_ = s.bannerUnit;
  interstitialUnit_ = s.interstitialUnit;
  rewardedUnit_ = s.rewardedUnit;
  // Subscribed, with the units already copied, before InitializeSdk: the handler loads ads by
  // those units, and the event is caught even if it is raised during that call.
  initToken_ =
      net->OnSdkInitializedEvent.Subscribe([this](const wh::SdkConfiguration&) { OnSdkInitialized(); });
  net->SetSdkKey(s.sdkKey);
  net->InitializeSdk();
}

void AdManager::OnEnable() {
  // A duplicate must stay unsubscribed, or one reward would be paid twice.
  if (!duplicate_) Subscribe();
}
void AdManager::OnDisable() {
  Unsubscribe();
}

void AdManager::OnDestroy() {
  // The handlers capture this, so they must be gone before the object is. After an earlier
  // OnDisable the tokens are zero and this call changes nothing.
  Unsubscribe();
  if (wh::AdNetwork* net = Network(); net && initToken_) net->OnSdkInitializedEvent.Unsubscribe(initToken_);
  initToken_ = 0;
  // A duplicate's destruction must leave the live instance in place.
  if (Instance == this) Instance = nullptr;
}

void AdManager::Subscribe() {
  wh::AdNetwork* net = Network();
  // Only one pair at a time: a reactivation replaces nothing and doubles nothing.
  if (!net || loadedToken_ || rewardToken_) return;
  loadedToken_ = net->OnRewardedAdLoadedEvent.Subscribe(
      [this](const std::string& unit, const wh::AdInfo& info) { OnRewardedAdLoaded(unit, info); });
  rewardToken_ = net->OnRewardedAdReceivedRewardEvent.Subscribe(
      [this](const std::string& unit, const wh::AdReward& reward, const wh::AdInfo& info) {
        OnRewardedAdReceivedReward(unit, reward, info);
      });
}

void AdManager::Unsubscribe() {
  if (wh::AdNetwork* net = Network()) {
    if (loadedToken_) net->OnRewardedAdLoadedEvent.Unsubscribe(loadedToken_);
    if (rewardToken_) net->OnRewardedAdReceivedRewardEvent.Unsubscribe(rewardToken_);
  }
  // Zero means no subscription, which is what lets the next Subscribe go through. The tokens are
  // cleared even when the network has gone, as nothing is left to unsubscribe from.
  loadedToken_ = rewardToken_ = 0;
}

void AdManager::OnSdkInitialized() {
  wh::Log("Ad network initialised");
  LoadBanner();
  LoadInterstitial();
  LoadRewardedAd();
}

void AdManager::LoadBanner() {
  wh::AdNetwork* net = Network();
  if (!net) return;
  net->CreateBanner(bannerUnit_, wh::BannerPosition::BottomCenter);
  net->ShowBanner(bannerUnit_);
}

void AdManager::LoadInterstitial() {
  if (wh::AdNetwork* net = Network()) net->LoadInterstitial(interstitialUnit_);
  wh::Log("Interstitial Loaded");
}

// When no ad is ready the caller gets nothing now and is not told; the reload serves a later call.
void AdManager::ShowInterstitial() {
  wh::AdNetwork* net = Network();
  if (net && net->IsInterstitialReady(interstitialUnit_)) {
    net->ShowInterstitial(interstitialUnit_);
    return;
  }
  wh::Log("Interstitial not ready, reloading...");
  LoadInterstitial();
}

void AdManager::LoadRewardedAd() {
  if (wh::AdNetwork* net = Network()) net->LoadRewardedAd(rewardedUnit_);
  wh::Log("Rewarded Loaded");
}

// Pays nothing itself: the payout waits for the network's reward event, so the asking screen must
// have stored its powerUpName by then.
void AdManager::ShowRewardedAd() {
  wh::AdNetwork* net = Network();
  if (net && net->IsRewardedAdReady(rewardedUnit_)) {
    net->ShowRewardedAd(rewardedUnit_);
    return;
  }
  wh::Log("Rewarded Ad not ready, reloading...");
  LoadRewardedAd();
}

// Keeps no ready flag, because ShowRewardedAd asks the network at the moment of showing.
void AdManager::OnRewardedAdLoaded(const std::string&, const wh::AdInfo&) {
  wh::Log("Rewarded ad loaded.");
}

void AdManager::RewardP() {
  LoadRewardedAd();
}

// Walks the label one UTF-8 character at a time. The limit counts characters, not bytes, so the
// cut never splits one: 64 three-byte characters give 192 bytes.
std::string AdManager::LoggableLabel(const std::string& label) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < label.size() && chars < kLabelLogLength;) {
    const auto c = static_cast<unsigned char>(label[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is 0xE,
    // so three. A stray continuation byte such as 0x80 matches no case and gets 0.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The size test also keeps the reads of label[i + k] below within the string.
    if (len == 0 || i + len > label.size()) {  // not UTF-8: dropped like a control character
      ++i;
      continue;
    }
    bool whole = true;
    for (std::size_t k = 1; k < len; ++k) whole &= (static_cast<unsigned char>(label[i + k]) & 0xC0) == 0x80;
    // Only the lead byte is skipped, so a good character right behind it survives: 0xC3 followed
    // by 'A' still yields 'A'.
    if (!whole) {
      ++i;
      continue;
    }
    // Besides the ASCII controls and DEL this catches U+0080 to U+009F, which UTF-8 writes as 0xC2
    // followed by 0x80 to 0x9F.
    const bool control = (len == 1 && (c < 0x20 || c == 0x7F)) ||
                         (len == 2 && c == 0xC2 && static_cast<unsigned char>(label[i + 1]) < 0xA0);
    // Dropped characters do not count towards the limit.
    if (!control) {
      out.append(label, i, len);
      ++chars;
    }
    i += len;
  }
  return out;
}

void AdManager::RewardHints() {
  // Saved before any screen is touched, since either screen may be absent. With 3 hints in stock
  // the count becomes 5.
  Write(kHints, Read(kHints) + kRewardStock);
  const std::int32_t stock = Read(kHints);
  if (GameManager* gm = GameManager::instance) {
    // The match holds its own copy of the count, so it has to change together with the label.
    gm->pencilAmount = stock;
    SetLabel(gm->pencilAmountText, std::to_string(stock));
  }
  if (GamePlayController* hud = GamePlayController::instance) {
    SetLabel(hud->TotalStars, std::to_string(StoredStars()));
    SetLabel(hud->Hints, std::to_string(stock));
  }
}

// Follows the order of RewardHints: save, read back, then update whichever screens exist.
void AdManager::RewardRestore() {
  Write(kRestores, Read(kRestores) + kRewardStock);
  const std::int32_t stock = Read(kRestores);
  if (GameManager* gm = GameManager::instance) {
    gm->eraserAmount = stock;
    SetLabel(gm->eraserAmountText, std::to_string(stock));
  }
  if (GamePlayController* hud = GamePlayController::instance) {
    SetLabel(hud->TotalStars, std::to_string(StoredStars()));
    SetLabel(hud->Restorers, std::to_string(stock));
  }
}

void AdManager::RewardContinue() {
  // A continue belongs to a lost match whose lose pop-up is up and that is not already being
  // continued; a reward that comes at any other time (a stale name, a match won meanwhile)
  // must not hand out a free continue.
  MenuManager* flow = MenuManager::instance;
  GameManager* gm = GameManager::instance;
  // The object can exist while hidden, so being active in the hierarchy is what counts as showing.
  const bool popupShows = flow && flow->losePopup && flow->losePopup->activeInHierarchy();
  if (!flow || !gm || !gm->gameOver || !popupShows || flow->continuing()) {
    // Returning here skips only the payout; the caller still schedules the next load.
    wh::Log("A reward for WatchAd came with no lost match to continue; nothing is paid");
    return;
  }
  flow->WatchAdContinueLevel();
}

void AdManager::OnRewardedAdReceivedReward(const std::string&, const wh::AdReward& reward,
                                           const wh::AdInfo&) {
  // Label and amount serve the log alone; neither affects what is paid.
  const std::string label = LoggableLabel(reward.label);
  const std::string amount = std::to_string(reward.amount);
  wh::Log("User should be rewarded: " + label + " amount: " + amount);
  wh::Log("Player earned reward: " + amount + " " + label);
  // Read when the reward arrives, so the name stored last decides. A name other than these three
  // pays nothing.
  const auto& name = InGameShopSceenController::powerUpName;
  if (name == "Hints")
    RewardHints();
  else if (name == "Restore")
    RewardRestore();
  else if (name == "WatchAd")
    RewardContinue();
  // Reached whether or not anything was paid, so the next rewarded ad is requested either way.
  Invoke(kRewardP, kRewardReloadDelay);
}

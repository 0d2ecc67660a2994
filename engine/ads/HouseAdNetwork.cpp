/*
 * Simulates a mobile ad network with countdowns and a small state machine for each full-screen ad.
 * Calls from the game set state, start a countdown or update the view; BetweenFrames advances the
 * countdowns. Events go through Later into pending_, which BetweenFrames drains last, so no
 * handler runs inside the game's call that caused its event. A slot goes from none to loading,
 * then to ready or failed, and from ready through showing back to none. SetSdkKey must come before
 * InitializeSdk, and loads and banners are ignored until the start has completed.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace wh {
namespace {
// Frame steps do not add up exactly (ten steps of 0.1 s fall short of 1 s by a hair).
float CountDown(float left, float dt) {
  left -= dt;
  // The remainder is snapped to exactly 0 because callers compare with ==. The result is never
  // negative, which keeps negative values free to mark an unknown unit.
  return left <= 1e-4f ? 0.0f : left;
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(World& world, AdSettings settings)
    : world_(world), settings_(std::move(settings)), view_(world) {
  // The callbacks capture this, so the network must stay at one address while the view can call
  // them.
  view_.onCloseInterstitial = [this] { CloseInterstitial(); };
  view_.onCloseRewarded = [this] { CloseRewarded(); };
}

void HouseAdNetwork::SetSdkKey(const std::string& key) {
  key_ = key;
}

void HouseAdNetwork::InitializeSdk() {
  // A refused key leaves both flags false, so the call can be repeated after a good key is set.
  if (starting_ || initialized_) return;
  if (!AdSettings::IsSdkKey(key_)) {
    Log("The ad network does not start: its SDK key is malformed");
    return;
  }
  starting_ = true;
  ++initializeCount_;
  Later([this] {
    starting_ = false;
    // Set before the event goes out, so a handler can create the banner and start loads at once.
    initialized_ = true;
    OnSdkInitializedEvent.Emit(SdkConfiguration{"house"});
  });
}

void HouseAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition) {
  if (!initialized_ || adUnit != settings_.bannerUnit || bannerCreated_) return;
  bannerCreated_ = true;
  ++bannersCreated_;
}

void HouseAdNetwork::ShowBanner(const std::string& adUnit) {
  if (bannerCreated_ && adUnit == settings_.bannerUnit) view_.ShowBanner();
}

void HouseAdNetwork::StartLoad(Slot& slot, const std::string& adUnit, const std::string& configured) {
  // Only an empty or failed slot may load, so a failed load can be retried and a ready ad is not
  // thrown away.
  if (!initialized_ || slot.state == State::kLoading || slot.state == State::kReady ||
      slot.state == State::kShowing)
    return;
  slot.state = State::kLoading;
  slot.left = settings_.loadDelay;
  // A unit the network does not know never fills.
  if (adUnit != configured) slot.left = -1.0f;
}

void HouseAdNetwork::LoadInterstitial(const std::string& adUnit) {
  StartLoad(interstitial_, adUnit, settings_.interstitialUnit);
}

void HouseAdNetwork::LoadRewardedAd(const std::string& adUnit) {
  StartLoad(rewarded_, adUnit, settings_.rewardedUnit);
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
  return initialized_ && adUnit == settings_.interstitialUnit && interstitial_.state == State::kReady;
}

bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
  return initialized_ && adUnit == settings_.rewardedUnit && rewarded_.state == State::kReady;
}

bool HouseAdNetwork::FullScreenShowing() const {
  return interstitial_.state == State::kShowing || rewarded_.state == State::kShowing;
}

void HouseAdNetwork::ShowInterstitial(const std::string& adUnit) {
  // One full-screen ad at a time: a ready ad that is refused here stays ready for a later call.
  if (!IsInterstitialReady(adUnit) || FullScreenShowing()) return;
  interstitial_.state = State::kShowing;
  interstitial_.left = settings_.interstitialCloseAfter;
  view_.ShowInterstitial();
  view_.SetInterstitialWait(interstitial_.left);
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnit) {
  if (!IsRewardedAdReady(adUnit) || FullScreenShowing()) return;
  rewarded_.state = State::kShowing;
  rewarded_.left = settings_.rewardedLength;
  rewarded_.earned = false;
  view_.ShowRewarded();
  view_.SetRewardedWait(rewarded_.left, settings_.rewardLabel);
}

void HouseAdNetwork::CloseInterstitial() {
  // The wait is enforced here as well as by the disabled button, since this method can be called
  // directly.
  if (interstitial_.state != State::kShowing || interstitial_.left > 0.0f) return;
  interstitial_.state = State::kNone;
  view_.HideFullScreen();
}

void HouseAdNetwork::CloseRewarded() {
  if (rewarded_.state != State::kShowing) return;
  // Leaving the showing state first makes a second close return early, so the reward is queued
  // once.
  rewarded_.state = State::kNone;
  view_.HideFullScreen();
  if (!rewarded_.earned) return;
  rewarded_.earned = false;
  const std::string unit = settings_.rewardedUnit;
  const AdReward reward{settings_.rewardLabel, settings_.rewardAmount};
  Later([this, unit, reward] { OnRewardedAdReceivedRewardEvent.Emit(unit, reward, AdInfo{unit, "house"}); });
}

// Only the rewarded ad announces its load; the interstitial's is seen by polling
// IsInterstitialReady. A failed load sends no event.
void HouseAdNetwork::Finish(Slot& slot, bool rewarded) {
  const bool fill = slot.left == 0.0f && !settings_.noFill;
  slot.state = fill ? State::kReady : State::kFailed;
  if (fill && rewarded) {
    const std::string unit = settings_.rewardedUnit;
    Later([this, unit] { OnRewardedAdLoadedEvent.Emit(unit, AdInfo{unit, "house"}); });
  }
}

void HouseAdNetwork::BetweenFrames(float realDt) {
  for (Slot* slot : {&interstitial_, &rewarded_}) {
    if (slot->state != State::kLoading) continue;
    // An unknown unit fails on the next frame without waiting for the load delay.
    if (slot->left < 0.0f) {
      slot->state = State::kFailed;
      continue;
    }
    slot->left = CountDown(slot->left, realDt);
    // A load of no delay still completes here, after the call that asked for it.
    if (slot->left == 0.0f) Finish(*slot, slot == &rewarded_);
  }
  if (interstitial_.state == State::kShowing && interstitial_.left > 0.0f) {
    interstitial_.left = CountDown(interstitial_.left, realDt);
    view_.SetInterstitialWait(interstitial_.left);
  }
  if (rewarded_.state == State::kShowing) {
    if (settings_.rewardedOutcome == RewardedOutcome::kSkip) {
      // No countdown has run, so earned is still false and this close pays nothing.
      CloseRewarded();
    } else if (!rewarded_.earned) {
      rewarded_.left = CountDown(rewarded_.left, realDt);
      // Once earned, the countdown stops and the ad stays up until it is closed. In the kComplete
      // case it closes right here, and its reward event is still delivered by the drain below.
      rewarded_.earned = rewarded_.left == 0.0f;
      view_.SetRewardedWait(rewarded_.left, settings_.rewardLabel);
      if (rewarded_.earned && settings_.rewardedOutcome == RewardedOutcome::kComplete) CloseRewarded();
    }
  }
  // Events queued by the handlers themselves wait for the next frame.
  std::vector<std::function<void()>> due;
  // Handlers may call Later while the events run; looping over pending_ itself would break when
  // that push reallocates it.
  due.swap(pending_);
  for (auto& event : due) event();
}

}  // namespace wh

#include "game/economy/InGameShopSceenController.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/match/GameManager.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"

std::optional<std::string> InGameShopSceenController::powerUpName;

namespace {
using Good = InGameShopSceenController::Good;

struct Pack {
  const char* name;
  Good good;
  std::int32_t price;
  std::int32_t count;
};
// There is no pack of two clocks or of two shuffles.
constexpr Pack kPriceList[] = {
    {"2Hints", Good::Hints, 500, 2},         {"5Hints", Good::Hints, 1200, 5},
    {"2Restorers", Good::Restorers, 500, 2}, {"5Restorers", Good::Restorers, 1200, 5},
    {"5Timers", Good::Timers, 1200, 5},      {"5AirBlows", Good::AirBlows, 1200, 5},
};

// What one good touches: its saved stock, the match controller's live count and text, the HUD
// text, and the line written when the stars fall short.
struct GoodPlaces {
  std::int32_t (prefmanager::*get)();
  void (prefmanager::*set)(std::int32_t);
  std::int32_t GameManager::*live;
  wh::Ref<wh::Text> GameManager::*matchText;
  wh::Ref<wh::Text> GamePlayController::*hudText;
  const char* refusal;
};
GoodPlaces PlacesOf(Good g) {
  switch (g) {
    case Good::Hints:
      return {&prefmanager::Gethintvalue,     &prefmanager::SetHintValue, &GameManager::pencilAmount,
              &GameManager::pencilAmountText, &GamePlayController::Hints, "Not Enough Stars to Buy Hints"};
    case Good::Restorers:
      return {&prefmanager::GetRestorevalue,  &prefmanager::SetRestoreValue,
              &GameManager::eraserAmount,     &GameManager::eraserAmountText,
              &GamePlayController::Restorers, "Not Enough Stars to Buy Restores"};
    case Good::Timers:
      return {&prefmanager::GetTimervalue,   &prefmanager::SetTimerValue, &GameManager::clockAmount,
              &GameManager::clockAmountText, &GamePlayController::Timers, "Not Enough Stars to Buy Timers"};
    case Good::AirBlows:
      break;
  }
  return {&prefmanager::GetAirBlowvalue, &prefmanager::SetAirBlowValue,
          &GameManager::shuffleAmount,   &GameManager::shuffleAmountText,
          &GamePlayController::AirBlows, "Not Enough Stars to Buy Air Blows"};
}

// The whole text as a decimal integer, or nothing (a blank, a sign alone, trailing letters).
std::optional<std::int64_t> ShownNumber(const wh::Ref<wh::Text>& text) {
  const std::string s = LabelOf(text);
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::int32_t SavedStars() {
  return prefmanager::instance ? prefmanager::instance->GetStarvalue() : 0;
}

std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < 0) return 0;
  return static_cast<std::int32_t>(s);
}
}  // namespace

void InGameShopSceenController::Describe(wh::TypeBuilder<InGameShopSceenController>& t) {
  using S = InGameShopSceenController;
  DescribePanel(t);
  t.Static("powerUpName", &S::powerUpName)
      .Field("totalStars", &S::totalStars)
      .Field("Success", &S::Success)
      .Field("Failed", &S::Failed)
      .Method("OnBack", &S::OnBack)
      .Method("GetItem", &S::GetItem)
      .Method("GetHints", &S::GetHints)
      .Method("GetRestorers", &S::GetRestorers)
      .Method("GetTimers", &S::GetTimers)
      .Method("GetAirBlows", &S::GetAirBlows)
      .Method("GetPowerUpWatchAds", &S::GetPowerUpWatchAds);
}

void InGameShopSceenController::OnEnable() {
  SetLabel(totalStars, std::to_string(SavedStars()));
  PopIn();
}

void InGameShopSceenController::OnBack() {
  if (GamePlayController* hud = GamePlayController::instance)
    SetLabel(hud->TotalStars, std::to_string(SavedStars()));
  PopOut();
}

void InGameShopSceenController::GetItem(const std::string& itemName) {
  for (const Pack& p : kPriceList)
    if (itemName == p.name) return Buy(p.good, p.price, p.count);
}

void InGameShopSceenController::GetHints(std::int32_t price, std::int32_t value) {
  Buy(Good::Hints, price, value);
}
void InGameShopSceenController::GetRestorers(std::int32_t price, std::int32_t value) {
  Buy(Good::Restorers, price, value);
}
void InGameShopSceenController::GetTimers(std::int32_t price, std::int32_t value) {
  Buy(Good::Timers, price, value);
}
void InGameShopSceenController::GetAirBlows(std::int32_t price, std::int32_t value) {
  Buy(Good::AirBlows, price, value);
}

void InGameShopSceenController::Buy(Good good, std::int32_t price, std::int32_t value) {
  const GoodPlaces g = PlacesOf(good);
  prefmanager* prefs = prefmanager::instance;
  // The test reads the shop's own text, so stars earned while the shop stands open count only
  // once it is refreshed. A text that is no number refuses, and so does a saved total below the
  // price (the text can run ahead of the store), so a purchase never drives the stars below 0.
  const std::optional<std::int64_t> shown = ShownNumber(totalStars);
  const bool affordable = prefs && price >= 0 && shown && *shown >= price && prefs->GetStarvalue() >= price;
  if (!affordable) {
    wh::Log(g.refusal);
    if (Failed) MoveToFront(*Failed);
    if (AdManager::Instance) AdManager::Instance->ShowRewardedAd();
    return;
  }
  const std::int32_t stock = AddClamped((prefs->*g.get)(), value);
  (prefs->*g.set)(stock);
  const std::int32_t stars = prefs->GetStarvalue() - price;
  prefs->SetStarValue(stars);
  SetLabel(totalStars, std::to_string(stars));
  if (GameManager* gm = GameManager::instance) {
    gm->*g.live = stock;
    SetLabel(gm->*g.matchText, std::to_string(stock));
  }
  if (GamePlayController* hud = GamePlayController::instance) {
    SetLabel(hud->TotalStars, std::to_string(stars));
    SetLabel(hud->*g.hudText, std::to_string(stock));
  }
  // In front of the shop, whose backdrop would dim it.
  if (Success) MoveToFront(*Success);
}

void InGameShopSceenController::GetPowerUpWatchAds(const std::string& name) {
  powerUpName = name;
  wh::Log(name);
  // With ads off there is no service to ask; the name stays stored for the next ad.
  if (AdManager::Instance) AdManager::Instance->ShowRewardedAd();
}

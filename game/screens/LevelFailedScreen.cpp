#include "game/screens/LevelFailedScreen.h"

#include "game/match/GameOverTimer.h"
#include "game/match/TimerLoseLevel.h"
#include "game/match/TimerRingController.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/LevelFailedController.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{880.0f, 1080.0f};
constexpr glm::vec2 kMessagePos{0.0f, 300.0f}, kMessageSize{780.0f, 160.0f};
// The saved coins, between the question and the paid continue.
constexpr glm::vec2 kCoinsPos{0.0f, 212.0f}, kCoinsSize{300.0f, 56.0f};
constexpr float kCoinIcon = 56.0f;
constexpr int kCoinsFont = 44;
constexpr glm::vec2 kUseCoinsPos{0.0f, 110.0f}, kUseCoinsSize{600.0f, 150.0f};
constexpr glm::vec2 kWatchAdPos{0.0f, -80.0f}, kWatchAdSize{600.0f, 140.0f};
constexpr glm::vec2 kHomePos{0.0f, -290.0f}, kHomeSize{360.0f, 120.0f};
constexpr glm::vec2 kAdRingPos{-230.0f, 0.0f}, kAdRingSize{96.0f, 96.0f}, kAdCountSize{96.0f, 40.0f};
constexpr int kAdCountFont = 22;
constexpr glm::vec4 kAdRingColour{1.0f, 0.9f, 0.4f, 1.0f};
constexpr glm::vec2 kRingClockPos{330.0f, 420.0f}, kRingClockSize{120.0f, 120.0f},
    kSecondsSize{110.0f, 110.0f};
constexpr int kSecondsFont = 48;
// The ring clock gives the player this long to choose before the match goes home.
constexpr float kRingTime = 30.0f;

void AsRing(wh::UiImage* ring) {
  ring->type = wh::ImageType::Filled;
  ring->fillMethod = wh::FillMethod::Radial360;
  ring->fillOrigin = wh::FillOrigin::Top;
}
}  // namespace

LevelFailedController* BuildLevelFailedScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<LevelFailedController>(w, canvas, art, "LosePopup", "OUT OF MOVES", kCardSize, &card);
  CardMessage(w, card, "Put the bar's pieces back\ninto the tray and play on?", kMessagePos, kMessageSize);
  wh::GameObject* coins = Ui(w, card, "Coins", kCoinsPos, kCoinsSize);
  AddImage(Ui(w, coins, "Icon", {-60.0f, 0.0f}, {kCoinIcon, kCoinIcon}), art.coin)->raycastTarget =
      false;
  c->totalCoins =
      Label(w, coins, "TotalCoins", "0", {50.0f, 0.0f}, {160.0f, 70.0f}, kCoinsFont, kInk)->ref<wh::Text>();
  BindClick(*TextButton(w, card, "UseCoins", "CONTINUE  100", kUseCoinsPos, kUseCoinsSize,
                        art.buttonGreen),
            *c, &LevelFailedController::OnBtnClick);
  wh::Button* ad = TextButton(w, card, "WatchAd", "WATCH AD", kWatchAdPos, kWatchAdSize, art.buttonPurple);
  BindClick(*ad, *c, &LevelFailedController::OnBtnClick);
  // The watch-ad offer's ten-second count sits on the button.
  wh::GameObject* adRing = Ui(w, &ad->gameObject(), "Ring", kAdRingPos, kAdRingSize);
  auto* adFill = AddImage(adRing, art.ring, kAdRingColour);
  AsRing(adFill);
  wh::Text* adText = Label(w, adRing, "Count", "00:10", {0.0f, 0.0f}, kAdCountSize, kAdCountFont, kWhite);
  auto* lose = card->AddComponent<TimerLoseLevel>();
  lose->uiFill = adFill->ref<wh::UiImage>();
  lose->uiText = adText->ref<wh::Text>();
  lose->WatchAdBtn = ad->gameObject().ref();
  BindClick(*TextButton(w, card, "Home", "HOME", kHomePos, kHomeSize, art.buttonBlue), *c,
            &LevelFailedController::OnBtnClick);
  // The ring clock: when nobody chooses, the match goes back to the menu.
  wh::GameObject* clock = Ui(w, card, "RingClock", kRingClockPos, kRingClockSize);
  // The ring is a child: the drained ring hides its own object, while the clock's wait before
  // the menu runs on the parent.
  wh::GameObject* ringObj = Ui(w, clock, "Ring", {0.0f, 0.0f}, kRingClockSize);
  auto* ring = AddImage(ringObj, art.ring, kPanelBorder);
  AsRing(ring);
  wh::Text* secs = Label(w, clock, "Seconds", "30", {0.0f, 0.0f}, kSecondsSize, kSecondsFont, kInk);
  auto* over = clock->AddComponent<GameOverTimer>();
  over->ringTime = kRingTime;
  over->timeText = secs->ref<wh::Text>();
  auto* ringCtl = clock->AddComponent<TimerRingController>();
  ringCtl->filledRingTimer = ring->ref<wh::UiImage>();
  return c;
}

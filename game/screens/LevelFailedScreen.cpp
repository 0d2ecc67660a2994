#include "game/screens/LevelFailedScreen.h"

#include "game/match/GameOverTimer.h"
#include "game/match/TimerLoseLevel.h"
#include "game/match/TimerRingController.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/LevelFailedController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"
#include "game/ui/CloseRanks.h"
#include "game/ui/LossCue.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{880.0f, 960.0f};
constexpr glm::vec2 kMessagePos{0.0f, 295.0f}, kMessageSize{780.0f, 160.0f};
// The saved coins, between the question and the paid continue.
constexpr glm::vec2 kCoinsPos{0.0f, 200.0f}, kCoinsSize{300.0f, 56.0f};
constexpr float kCoinIcon = 56.0f;
constexpr int kCoinsFont = 44;
constexpr glm::vec2 kUseCoinsPos{0.0f, 110.0f}, kUseCoinsSize{600.0f, 150.0f};
constexpr glm::vec2 kWatchAdPos{0.0f, -80.0f}, kWatchAdSize{600.0f, 140.0f};
constexpr glm::vec2 kHomePos{0.0f, -290.0f}, kHomeSize{360.0f, 120.0f};
// The buttons stack from here down; the column closes up when the watch-ad offer hides.
constexpr float kButtonsTop = 160.0f, kButtonGap = 40.0f;
// The continue button: its word on the left, the price with a coin on the right. The price is
// the one the match flow charges for a continue.
constexpr const char* kContinuePrice = "100";
constexpr glm::vec2 kContinueWordPos{-95.0f, 4.0f}, kContinueWordSize{340.0f, 120.0f};
constexpr glm::vec2 kPriceCoinPos{130.0f, 2.0f}, kPriceCoinSize{76.0f, 76.0f};
constexpr glm::vec2 kPricePos{225.0f, 4.0f}, kPriceSize{120.0f, 100.0f};
constexpr int kContinueFont = 60, kPriceFont = 56;
// The loss cue's dimming covers the 3D view from under the HUD's top bar down to the tile bar,
// which stays bright to show its flashing slots.
constexpr glm::vec2 kDimPos{0.0f, 95.0f}, kDimSize{1080.0f, 1310.0f};
constexpr glm::vec2 kBannerPos{0.0f, 0.0f}, kBannerSize{760.0f, 190.0f}, kBannerTextSize{700.0f, 160.0f};
constexpr int kBannerFont = 96;
constexpr glm::vec4 kDimColour{0.06f, 0.03f, 0.14f, 1.0f}, kBannerColour{1.0f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec2 kAdRingPos{-230.0f, 0.0f}, kAdRingSize{96.0f, 96.0f}, kAdCountSize{96.0f, 40.0f};
constexpr int kAdCountFont = 22;
constexpr glm::vec4 kAdRingColour{1.0f, 0.9f, 0.4f, 1.0f};
constexpr glm::vec2 kRingClockPos{330.0f, 360.0f}, kRingClockSize{120.0f, 120.0f},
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
  // The loss cue lies under the pop-up, over the HUD's siblings built before it.
  wh::GameObject* cueRoot = Ui(w, canvas, "LossCue", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  wh::UiImage* dim = AddImage(Ui(w, cueRoot, "Dim", kDimPos, kDimSize), art.white, kDimColour, true);
  dim->raycastTarget = false;
  wh::GameObject* banner = Ui(w, cueRoot, "Banner", kBannerPos, kBannerSize);
  AddImage(banner, art.buttonOrange, kBannerColour, true)->raycastTarget = false;
  wh::Text* bannerText = Label(w, banner, "Text", "", {0.0f, 8.0f}, kBannerTextSize, kBannerFont, kWhite);
  bannerText->wrap = false;
  bannerText->bestFit = true;

  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<LevelFailedController>(w, canvas, art, "LosePopup", "LEVEL FAILED", kCardSize, &card);
  c->gameObject().AddComponent<BackAction>();
  wh::Text* message =
      CardMessage(w, card, "Put the bar's pieces back\ninto the tray and play on?", kMessagePos, kMessageSize);
  wh::GameObject* coins = Ui(w, card, "Coins", kCoinsPos, kCoinsSize);
  AddImage(Ui(w, coins, "Icon", {-60.0f, 0.0f}, {kCoinIcon, kCoinIcon}), art.coin)->raycastTarget = false;
  c->totalCoins =
      Label(w, coins, "TotalCoins", "0", {50.0f, 0.0f}, {160.0f, 70.0f}, kCoinsFont, kInk)->ref<wh::Text>();
  wh::Button* useCoins =
      TextButton(w, card, "UseCoins", "", kUseCoinsPos, kUseCoinsSize, art.buttonGreen);
  BindClick(*useCoins, *c, &LevelFailedController::OnBtnClick);
  if (wh::Transform* l = useCoins->transform().Find("Label")) {
    auto* word = l->gameObject().GetComponent<wh::Text>();
    word->text = "CONTINUE";
    word->fontSize = kContinueFont;
    auto* rt = l->gameObject().GetComponent<wh::RectTransform>();
    rt->sizeDelta = kContinueWordSize;
    rt->SetAnchoredPosition(kContinueWordPos);
  }
  AddImage(Ui(w, &useCoins->gameObject(), "Coin", kPriceCoinPos, kPriceCoinSize), art.coin);
  Label(w, &useCoins->gameObject(), "Price", kContinuePrice, kPricePos, kPriceSize, kPriceFont, kWhite, true,
        wh::TextAnchor::MiddleLeft);
  wh::Button* ad =
      TextButton(w, card, "WatchAd", "WATCH AD", kWatchAdPos, kWatchAdSize, art.buttonPurple);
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
  wh::Button* home = TextButton(w, card, "Home", "HOME", kHomePos, kHomeSize, art.buttonBlue);
  BindClick(*home, *c, &LevelFailedController::OnBtnClick);
  auto* ranks = card->AddComponent<CloseRanks>();
  ranks->rows = {useCoins->gameObject().ref(), ad->gameObject().ref(), home->gameObject().ref()};
  ranks->top = kButtonsTop;
  ranks->gap = kButtonGap;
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

  auto* cue = cueRoot->AddComponent<LossCue>();
  cue->dim = dim->ref<wh::UiImage>();
  cue->banner = banner->ref();
  cue->bannerText = bannerText->ref<wh::Text>();
  cue->popup = c->gameObject().ref();
  if (wh::Transform* t = card->transform().Find("Ribbon/Title")) cue->popupTitle = t->gameObject().GetComponent<wh::Text>()->ref<wh::Text>();
  cue->popupMessage = message->ref<wh::Text>();
  return c;
}

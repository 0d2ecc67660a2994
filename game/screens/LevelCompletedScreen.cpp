/*
 * Builds the win pop-up on the shared popup frame: a row of stars, the saved totals, the
 * next-level reward and four buttons. The controller receives references to the texts it fills and
 * the buttons it locks each time the pop-up opens, so the numbers written here are only starting
 * values. Its leaves object is not set here, and the controller tests that reference before using
 * it.
 */
#include "game/screens/LevelCompletedScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/LevelCompletedController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{880.0f, 980.0f};
constexpr float kStarRowY = 250.0f, kStarSpacing = 190.0f, kMiddleStarLift = 40.0f;
constexpr float kStarSize = 160.0f, kMiddleStarSize = 200.0f;
constexpr glm::vec2 kTotalsPos{0.0f, 110.0f}, kTotalsSize{780.0f, 90.0f}, kTotalSize{200.0f, 80.0f};
constexpr float kTotalsColumnX = 190.0f, kIconSize = 64.0f;
constexpr int kTotalFont = 48;
constexpr glm::vec2 kRewardPos{0.0f, 20.0f}, kRewardSize{780.0f, 80.0f};
constexpr glm::vec2 kHiddenWordPos{0.0f, -50.0f};
constexpr glm::vec2 kNextPos{0.0f, -150.0f}, kNextSize{560.0f, 150.0f};
// Buttons 250 wide at steps of 270 leave gaps of 20 between them.
constexpr glm::vec2 kHomePos{-270.0f, -330.0f}, kRestartPos{0.0f, -330.0f}, kLeaderPos{270.0f, -330.0f},
    kSmallButton{250.0f, 120.0f};
constexpr int kRewardFont = 40;

// An icon takes no taps, so it cannot block a control beneath it.
void Icon(wh::World& w, wh::GameObject* parent, const std::string& name,
          std::shared_ptr<const wh::Sprite> sprite, glm::vec2 pos) {
  AddImage(Ui(w, parent, name, pos, {kIconSize, kIconSize}), std::move(sprite))->raycastTarget = false;
}
}  // namespace

LevelCompletedController* BuildLevelCompletedScreen(wh::World& w, wh::GameObject* canvas,
                                                    const kit::Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c =
      PopupPanel<LevelCompletedController>(w, canvas, art, "WinPopup", "LEVEL COMPLETE!", kCardSize, &card);
  // The stars centre at x -190, 0 and 190. The middle one is larger, 200 against 160, and sits
  // higher, at y 250 + 40 = 290.
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    const float size = middle ? kMiddleStarSize : kStarSize;
    wh::GameObject* s =
        Ui(w, card, "Star", {-kStarSpacing + kStarSpacing * i, kStarRowY + (middle ? kMiddleStarLift : 0.0f)},
           {size, size});
    AddImage(s, art.star);
  }
  // The saved totals, and what going on pays.
  wh::GameObject* totals = Ui(w, card, "Totals", kTotalsPos, kTotalsSize);
  // Each total is an icon and a number set around its column: the stars at -190 - 70 = -260 and
  // -190 + 50 = -140, the coins at 120 and 240.
  Icon(w, totals, "StarIcon", art.star, {-kTotalsColumnX - 70.0f, 0.0f});
  c->totalStars =
      Label(w, totals, "TotalStars", "0", {-kTotalsColumnX + 50.0f, 0.0f}, kTotalSize, kTotalFont, kInk)
          ->ref<wh::Text>();
  Icon(w, totals, "CoinIcon", art.coin, {kTotalsColumnX - 70.0f, 0.0f});
  c->totalCoins =
      Label(w, totals, "TotalCoins", "0", {kTotalsColumnX + 50.0f, 0.0f}, kTotalSize, kTotalFont, kInk)
          ->ref<wh::Text>();
  wh::GameObject* reward = Ui(w, card, "Reward", kRewardPos, kRewardSize);
  Label(w, reward, "Caption", "Next level pays", {-230.0f, 0.0f}, {320.0f, 80.0f}, kRewardFont, kInk);
  // The controller writes its own reward texts over this "50" and the "5" below when the pop-up
  // opens, so a new amount has to be set there too.
  c->rewardedCoins =
      Label(w, reward, "RewardedCoins", "50", {60.0f, 0.0f}, {100.0f, 80.0f}, kRewardFont, kInk)
          ->ref<wh::Text>();
  Icon(w, reward, "CoinIcon", art.coin, {140.0f, 0.0f});
  c->rewardedStars = Label(w, reward, "RewardedStars", "5", {230.0f, 0.0f}, {80.0f, 80.0f}, kRewardFont, kInk)
                         ->ref<wh::Text>();
  Icon(w, reward, "StarIcon", art.star, {300.0f, 0.0f});
  c->HiddenWord =
      Label(w, card, "HiddenWord", "", kHiddenWordPos, kRewardSize, kRewardFont, kInk)->ref<wh::Text>();
  // Creates a button, binds it and returns the reference the controller needs for locking it. The
  // name matters: OnBtnClick compares it, and "NextLevel", "Home" and "Restart" each pick a
  // delayed step, while "LeaderBoard" matches none.
  const auto button = [&](const char* name, const char* label, glm::vec2 pos, glm::vec2 size,
                          std::shared_ptr<const wh::Sprite> look) {
    wh::Button* b = TextButton(w, card, name, label, pos, size, std::move(look));
    BindClick(*b, *c, &LevelCompletedController::OnBtnClick);
    return b->ref<wh::Button>();
  };
  c->Next = button("NextLevel", "NEXT LEVEL", kNextPos, kNextSize, art.buttonGreen);
  c->Home = button("Home", "HOME", kHomePos, kSmallButton, art.buttonBlue);
  c->Restart = button("Restart", "RETRY", kRestartPos, kSmallButton, art.buttonOrange);
  c->Leader = button("LeaderBoard", "RANKS", kLeaderPos, kSmallButton, art.buttonPurple);
  // A choice to make: the back key leaves it open.
  c->gameObject().AddComponent<BackAction>();
  return c;
}

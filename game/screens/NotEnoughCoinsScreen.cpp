#include "game/screens/NotEnoughCoinsScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/NotEnoughCoinsController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
// It opens over the lose pop-up, so its card is larger than that one's and hides it whole.
constexpr glm::vec2 kCardSize{920.0f, 1130.0f};
constexpr glm::vec2 kPilePos{0.0f, 230.0f};
constexpr float kPileCoin = 150.0f;
constexpr glm::vec2 kMessagePos{0.0f, -40.0f}, kMessageSize{780.0f, 200.0f};
constexpr glm::vec2 kClosePos{0.0f, -300.0f}, kCloseSize{400.0f, 140.0f};
}  // namespace

NotEnoughCoinsController* BuildNotEnoughCoinsScreen(wh::World& w, wh::GameObject* canvas,
                                                    const kit::Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c =
      PopupPanel<NotEnoughCoinsController>(w, canvas, art, "NotEnoughCoins", "NOT ENOUGH COINS", kCardSize, &card);
  // A little heap of coins, the last one greyed: what the player is short of.
  for (int i = 0; i < 3; ++i) {
    wh::GameObject* coin = Ui(w, card, "Coin" + std::to_string(i),
                              kPilePos + glm::vec2(kPileCoin * 0.8f * static_cast<float>(i - 1), i == 1 ? 30.0f : 0.0f),
                              {kPileCoin, kPileCoin});
    AddImage(coin, art.coin, i == 2 ? glm::vec4(0.55f, 0.55f, 0.6f, 0.6f) : kWhite);
  }
  CardMessage(w, card, "A continue costs 100 coins.\nWin levels to earn more!", kMessagePos, kMessageSize);
  wh::Button* close = TextButton(w, card, "Close", "OK", kClosePos, kCloseSize, art.buttonOrange);
  BindClick(*close, *c, &NotEnoughCoinsController::OnBtnClick);
  c->gameObject().AddComponent<BackAction>()->button = close->ref<wh::Button>();
  return c;
}

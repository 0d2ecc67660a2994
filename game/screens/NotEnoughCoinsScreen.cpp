#include "game/screens/NotEnoughCoinsScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/NotEnoughCoinsController.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{820.0f, 620.0f};
constexpr glm::vec2 kMessagePos{0.0f, 60.0f}, kMessageSize{720.0f, 200.0f};
constexpr glm::vec2 kClosePos{0.0f, -170.0f}, kCloseSize{360.0f, 130.0f};
}  // namespace

NotEnoughCoinsController* BuildNotEnoughCoinsScreen(wh::World& w, wh::GameObject* canvas,
                                                    const kit::Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<NotEnoughCoinsController>(w, canvas, art, "NotEnoughCoins", "NOT ENOUGH COINS",
                                                 kCardSize, &card);
  CardMessage(w, card, "A continue costs 100 coins.\nWin levels to earn more!", kMessagePos, kMessageSize);
  BindClick(*TextButton(w, card, "Close", "OK", kClosePos, kCloseSize, art.buttonOrange), *c,
            &NotEnoughCoinsController::OnBtnClick);
  return c;
}

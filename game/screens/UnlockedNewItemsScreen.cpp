#include "game/screens/UnlockedNewItemsScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/UnlockedNewItemsController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{880.0f, 900.0f};
constexpr glm::vec2 kMessagePos{0.0f, 150.0f}, kMessageSize{780.0f, 160.0f};
constexpr glm::vec2 kBackPos{-170.0f, -200.0f}, kClaimPos{170.0f, -200.0f}, kButtonSize{300.0f, 130.0f};
}  // namespace

UnlockedNewItemsController* BuildUnlockedNewItemsScreen(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* card = nullptr;
  auto* c =
      PopupPanel<UnlockedNewItemsController>(w, canvas, "UnlockedNewItems", "NEW ITEMS!", kCardSize, &card);
  CardMessage(w, card, "New things will tumble into\nthe tray from the next level.", kMessagePos,
              kMessageSize);
  BindClick(*TextButton(w, card, "Claim", "CLAIM", kClaimPos, kButtonSize, GameSprites().buttonGreen), *c,
            &UnlockedNewItemsController::OnBtnClick);
  BindClick(*TextButton(w, card, "Back", "BACK", kBackPos, kButtonSize, GameSprites().buttonBlue), *c,
            &UnlockedNewItemsController::OnBtnClick);
  // A choice to make: the back key leaves it open.
  c->gameObject().AddComponent<BackAction>();
  return c;
}

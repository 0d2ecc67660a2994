/*
 * Builds the new-items pop-up: a panel with its card, then a message, a grid of six picture slots
 * and two buttons on that card. The slots reach the controller through its items list, and the
 * controller is returned to the caller.
 */
#include "game/screens/UnlockedNewItemsScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/UnlockedNewItemsController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{880.0f, 1160.0f};
constexpr glm::vec2 kMessagePos{0.0f, 380.0f}, kMessageSize{780.0f, 140.0f};
// Six picture slots, three to a row.
constexpr int kSlots = 6, kSlotsPerRow = 3;
constexpr float kSlotStepX = 250.0f, kSlotTopY = 150.0f, kSlotStepY = 260.0f;
constexpr float kSlotSize = 220.0f, kPictureSize = 190.0f;
constexpr glm::vec2 kBackPos{-170.0f, -420.0f}, kClaimPos{170.0f, -420.0f}, kButtonSize{300.0f, 130.0f};
}  // namespace

UnlockedNewItemsController* BuildUnlockedNewItemsScreen(wh::World& w, wh::GameObject* canvas,
                                                        const kit::Sprites& art) {
  wh::GameObject* card = nullptr;
  // PopupPanel hands back the card through its last argument, and everything below is placed on
  // it, so this call comes first.
  auto* c = PopupPanel<UnlockedNewItemsController>(w, canvas, art, "UnlockedNewItems", "NEW ITEMS!",
                                                   kCardSize, &card);
  CardMessage(w, card, "New things will tumble into\nthe tray from the next level.", kMessagePos,
              kMessageSize);
  wh::GameObject* grid = Ui(w, card, "Items", {0.0f, 0.0f}, kCardSize);
  for (int j = 0; j < kSlots; ++j) {
    // Column j % 3 - 1 runs from -1 to 1, which centres each row on the card. Slot 4 lands at x =
    // 0, y = 150 - 260 = -110.
    const float x = kSlotStepX * static_cast<float>(j % kSlotsPerRow - 1);
    const float y = kSlotTopY - kSlotStepY * static_cast<float>(j / kSlotsPerRow);
    wh::GameObject* tile = Ui(w, grid, "Tile" + std::to_string(j), {x, y}, {kSlotSize, kSlotSize});
    AddImage(tile, art.chip, kWhite, true)->raycastTarget = false;
    wh::GameObject* slot = Ui(w, tile, "Picture", {0.0f, 0.0f}, {kPictureSize, kPictureSize});
    // Until a milestone fills it, a slot shows a star.
    AddImage(slot, art.star)->raycastTarget = false;
    // Kept in reading order: items[3] is the left slot of the lower row.
    c->items.push_back(slot->ref());
  }
  // Both buttons share one handler, which BindClick gives the name of the button's object.
  BindClick(*TextButton(w, card, "Claim", "CLAIM", kClaimPos, kButtonSize, art.buttonGreen), *c,
            &UnlockedNewItemsController::OnBtnClick);
  BindClick(*TextButton(w, card, "Back", "BACK", kBackPos, kButtonSize, art.buttonBlue), *c,
            &UnlockedNewItemsController::OnBtnClick);
  // A choice to make: the back key leaves it open.
  c->gameObject().AddComponent<BackAction>();
  return c;
}

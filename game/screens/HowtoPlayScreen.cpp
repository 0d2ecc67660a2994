/*
 * Builds the one-page panel from the shared popup frame, then puts the instructions and a Back
 * button on its card. The button and the back key lead to the same controller method, so both
 * slide the panel out.
 */
#include "game/screens/HowtoPlayScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{860.0f, 1120.0f};
constexpr glm::vec2 kTextPos{0.0f, 60.0f}, kTextSize{740.0f, 720.0f};
constexpr glm::vec2 kBackPos{0.0f, -420.0f}, kBackSize{400.0f, 140.0f};
constexpr const char* kInstructions =
    "Tap the pieces in the heap: each one flies to the bar at the bottom.\n\n"
    "Three of a kind in the bar merge and pay stars. Letters go on to spell the word.\n\n"
    "Spell the word and clear every item before the time runs out.\n\n"
    "Seven pieces with no three alike fill the bar: the level is lost.";
}  // namespace

HowtoPlayController* BuildHowtoPlayScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art) {
  // PopupPanel fills this in. The text and the button need the card as their parent, so the panel
  // has to be built before them.
  wh::GameObject* card = nullptr;
  auto* c =
      PopupPanel<HowtoPlayController>(w, canvas, art, "HowtoPlayScreen", "HOW TO PLAY", kCardSize, &card);
  CardMessage(w, card, kInstructions, kTextPos, kTextSize);
  wh::Button* back = TextButton(w, card, "Back", "BACK", kBackPos, kBackSize, art.buttonOrange);
  BindClick(*back, *c, &HowtoPlayController::OnBackBtnClick);
  c->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  return c;
}

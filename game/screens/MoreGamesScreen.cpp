/*
 * Assembles the panel with the shared kit: PopupPanel creates the controller and fills in the
 * card, the message and buttons go on that card, and each button is bound to a controller method,
 * the first with the caller's link attached.
 */
#include "game/screens/MoreGamesScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/MenuLinkButton.h"
#include "game/screens/MoreGamesManager.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{820.0f, 760.0f};
constexpr glm::vec2 kMessagePos{0.0f, 130.0f}, kMessageSize{700.0f, 220.0f};
constexpr glm::vec2 kOpenPos{0.0f, -90.0f}, kBackPos{0.0f, -250.0f}, kButtonSize{520.0f, 130.0f};
}  // namespace

MoreGamesManager* BuildMoreGamesScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                       const std::string& link) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<MoreGamesManager>(w, canvas, art, "MoreGames", "MORE GAMES", kCardSize, &card);
  CardMessage(w, card, "More puzzles from the makers of Wordheap", kMessagePos, kMessageSize);
  BindLink(*TextButton(w, card, "Open", "SHOW ME", kOpenPos, kButtonSize, art.buttonGreen), *c,
           &MoreGamesManager::OpenURL, link);
  wh::Button* back = TextButton(w, card, "Back", "BACK", kBackPos, kButtonSize, art.buttonBlue);
  BindClick(*back, *c, &MoreGamesManager::OnBackBtnClick);
  // BackAction is handed the on-screen button rather than a handler, so the closing code stays in
  // OnBackBtnClick.
  c->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  return c;
}

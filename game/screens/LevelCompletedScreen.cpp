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
constexpr glm::vec2 kRewardPos{0.0f, 70.0f}, kRewardSize{780.0f, 80.0f};
constexpr glm::vec2 kNextPos{0.0f, -110.0f}, kNextSize{560.0f, 150.0f};
constexpr glm::vec2 kHomePos{-160.0f, -300.0f}, kRestartPos{160.0f, -300.0f}, kSmallButton{280.0f, 120.0f};
constexpr int kRewardFont = 40;
}  // namespace

LevelCompletedController* BuildLevelCompletedScreen(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<LevelCompletedController>(w, canvas, "WinPopup", "LEVEL COMPLETE!", kCardSize, &card);
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    const float size = middle ? kMiddleStarSize : kStarSize;
    wh::GameObject* s =
        Ui(w, card, "Star", {-kStarSpacing + kStarSpacing * i, kStarRowY + (middle ? kMiddleStarLift : 0.0f)},
           {size, size});
    AddImage(s, GameSprites().star);
  }
  Label(w, card, "Reward", "Next level pays  +50 coins  +5 stars", kRewardPos, kRewardSize, kRewardFont,
        kInk);
  BindClick(*TextButton(w, card, "NextLevel", "NEXT LEVEL", kNextPos, kNextSize, GameSprites().buttonGreen),
            *c, &LevelCompletedController::OnBtnClick);
  BindClick(*TextButton(w, card, "Home", "HOME", kHomePos, kSmallButton, GameSprites().buttonBlue), *c,
            &LevelCompletedController::OnBtnClick);
  BindClick(*TextButton(w, card, "Restart", "RETRY", kRestartPos, kSmallButton, GameSprites().buttonOrange),
            *c, &LevelCompletedController::OnBtnClick);
  // A choice to make: the back key leaves it open.
  c->gameObject().AddComponent<BackAction>();
  return c;
}

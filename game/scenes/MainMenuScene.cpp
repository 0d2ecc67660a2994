#include "game/scenes/MainMenuScene.h"

#include "engine/render/Camera.h"
#include "game/ads/AdManager.h"
#include "game/content/GameData.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SharedObjects.h"
#include "engine/ui/Button.h"
#include "game/economy/DailyRewardsScreen.h"
#include "game/economy/FortuneSpinWheelScreen.h"
#include "game/screens/LeavesAnimationInGamePlay.h"
#include "game/screens/LeavesScreen.h"
#include "game/screens/MainMenuAnimations.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/UiUtil.h"
#include "game/ui/ClickBinding.h"
#include "game/screens/SceneCoverScreen.h"
#include "game/screens/MoreGamesManager.h"
#include "game/screens/MoreGamesScreen.h"
#include "game/screens/RateUsScreen.h"
#include "game/screens/RateUsScreenController.h"
#include "game/screens/SrceensManager.h"

using namespace kit;

namespace {
// The pages behind the More Games and Rate Us buttons.
constexpr const char* kMoreGamesLink = "https://wordheap.example.com/more-games";
constexpr const char* kRateUsLink = "https://wordheap.example.com/rate";
constexpr glm::vec4 kSky{0.50f, 0.76f, 0.96f, 1.0f};
constexpr glm::vec2 kGlowPos{0.0f, 420.0f}, kGlowSize{900.0f, 900.0f};
}  // namespace

void BuildMainMenuScene(wh::World& w, const GameContent& content) {
  const Sprites& art = *content.sprites;
  AddProgressStore(w);
  AddSoundService(w, *content.clips);
  w.CreateObject("AdManager")->AddComponent<AdManager>();
  BuildSceneCover(w);
  wh::GameObject* cam = w.CreateObject("Main Camera");
  cam->AddComponent<wh::Camera>()->clearColour = kSky;
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});

  wh::GameObject* canvas = AddCanvas(w);
  AddImage(Ui(w, canvas, "Glow", kGlowPos, kGlowSize), art.circle, {1.0f, 1.0f, 1.0f, 0.25f});
  // The panels are put away; a column button brings one to the front over the menu.
  MoreGamesManager* more = BuildMoreGamesScreen(w, canvas, art, kMoreGamesLink);
  RateUsScreenController* rate = BuildRateUsScreen(w, canvas, art, kRateUsLink);
  BuildMainMenuScreen(w, canvas, art, &more->gameObject(), &rate->gameObject());
  // The leaves that open over the menu: the screen stays active (it is the live instance), and
  // its picture shows only while the leaves move.
  auto* opening = LeavesScreen::Build<LeavesAnimationInGamePlay>(w, canvas, "LeavesOpening");
  opening->mainImage->SetEnabled(false);
  opening->gameObject().SetActive(true);
  // The wheel draws over the menu; the left column's lower button opens it.
  FortuneSpinWheelController* wheel = BuildFortuneSpinWheelScreen(w, canvas, art);
  if (wh::Transform* opener = canvas->transform().Find("Left/WheelButton"))
    BindOpener(opener->gameObject(), wheel->gameObject());
  // The calendar draws over everything else; it opens by itself when a day is waiting, and the
  // right column's lower button opens it at any time.
  DailyRewardsInterface* calendar = BuildDailyRewardsScreen(w, canvas, art);
  // Closing the calendar brings the menu in through the leaves, the first time; once the menu
  // is in, closing it leaves the menu as it is.
  DailyRewardsInterface::menuEntrance = [] {
    MainMenuAnimations* menu = MainMenuAnimations::instance;
    if (!menu || menu->entered()) return;
    menu->OnAnimatedUIIn();
    menu->OpenLeaves();
  };
  if (wh::Transform* opener = canvas->transform().Find("Right/DailyRewardsButton"))
    if (auto* b = opener->gameObject().GetComponent<wh::Button>()) BindClick(*b, *calendar, &DailyRewardsInterface::OpenFromMenu);
  w.CreateObject("SrceensManager")->AddComponent<SrceensManager>();
}

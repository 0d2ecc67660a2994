/*
 * Assembles the start screen: the shared services first, then the camera, then a canvas with the
 * title, a row of stars and coins, and the Play button. A click on Play goes to
 * StartScreenController::OnBtnClick. Both the sprites and the clips of the content must be set,
 * since they are dereferenced without a test.
 */
#include "game/scenes/StartScene.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/AdManager.h"
#include "game/content/GameData.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SharedObjects.h"
#include "game/screens/SceneCoverScreen.h"
#include "game/screens/StartScreenController.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

void BuildStartScene(wh::World& w, const GameContent& content) {
  const Sprites& art = *content.sprites;
  AddProgressStore(w);
  AddSoundService(w, *content.clips);
  w.CreateObject("AdManager")->AddComponent<AdManager>();
  AddSoundSettings(w);
  BuildSceneCover(w);
  wh::GameObject* cam = w.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<wh::Camera>();
  camera->clearColour = {0.50f, 0.76f, 0.96f, 1.0f};
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});

  wh::GameObject* canvas = AddCanvas(w);
  wh::GameObject* glow = Ui(w, canvas, "Glow", {0.0f, 420.0f}, {900.0f, 900.0f});
  AddImage(glow, art.circle, {1.0f, 1.0f, 1.0f, 0.25f});
  wh::GameObject* title = Ui(w, canvas, "Title", {0.0f, 470.0f}, {980.0f, 260.0f});
  // Both labels are placed from the title object, not the canvas: the tagline at -110 ends up at
  // 470 - 110 = 360 above the canvas centre.
  Label(w, title, "Word", "WORDHEAP", {0.0f, 40.0f}, {980.0f, 220.0f}, 150, {1.0f, 0.86f, 0.25f, 1.0f});
  Label(w, title, "Tagline", "tap, match three, spell the word", {0.0f, -110.0f}, {900.0f, 80.0f}, 46,
        kWhite);
  // The row is centred on x 0 and alternates in height and picture: i = 0 is a star at (-360,
  // 140), i = 1 a coin at (-180, 180), i = 4 a star at (360, 140).
  for (int i = 0; i < 5; ++i) {
    wh::GameObject* s = Ui(w, canvas, "Star" + std::to_string(i),
                           {-360.0f + 180.0f * i, 140.0f + (i % 2) * 40.0f}, {120.0f, 120.0f});
    AddImage(s, i % 2 ? art.coin : art.star);
  }
  // The controller must exist before the button is bound to it.
  auto* screen = w.CreateObject("StartScreen")->AddComponent<StartScreenController>();
  BindClick(*TextButton(w, canvas, "Play", "PLAY", {0.0f, -250.0f}, {560.0f, 190.0f}, art.buttonGreen),
            *screen, &StartScreenController::OnBtnClick);
}

// The prize wheel in a real window, caught mid-spin: the painted face is drawn, turned, under its
// pointer, with the pieces' colours all on screen. The screenshot stays in the test artefacts
// folder for a look (wheel-mid-spin.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/app/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/wheel/SpinWheel.h"
#include "game/GameTypes.h"
#include "game/content/GameData.h"
#include "game/content/Palette.h"
#include "game/economy/Demo.h"
#include "game/economy/FortuneSpinWheelScreen.h"
#include "game/scenes/SharedObjects.h"
#include "game/screens/UiUtil.h"
#include "support/TempDir.h"

namespace {

int CountNear(const unsigned char* rgb, int w, int h, glm::vec4 c, int tolerance) {
  int n = 0;
  for (int i = 0; i < w * h; ++i) {
    bool near = true;
    for (int k = 0; k < 3; ++k)
      near = near && std::abs(rgb[3 * i + k] - static_cast<int>(c[k] * 255.0f + 0.5f)) <= tolerance;
    n += near;
  }
  return n;
}

TEST(WheelLook, MidSpinTheTurnedFaceShowsEveryPieceColour) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb";
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir dir;
  wh::HostOptions o;
  o.dataDir = dir.path() / "data";
  o.logToFile = false;
  auto host = std::make_unique<wh::WindowHost>(o);
  if (!host->Open("wheel look")) GTEST_SKIP() << "no window can be opened here";
  auto content = std::make_shared<GameContent>();
  MakeGameMedia(*content);
  auto built = std::make_shared<wh::Ref<FortuneSpinWheelController>>();
  Demo::counterSpin = Demo::kSpinsPerRun;
  host->Start([content, built](wh::World& w) {
    RegisterGameTypes();
    w.RegisterScene({0, "Wheel", [content, built](wh::World& world) {
                       AddProgressStore(world);
                       AddSoundService(world, *content->clips);
                       world.CreateObject("Main Camera")->AddComponent<wh::Camera>()->clearColour = {
                           0.5f, 0.76f, 0.96f, 1};
                       *built = BuildFortuneSpinWheelScreen(world, AddCanvas(world), *content->sprites)
                                    ->ref<FortuneSpinWheelController>();
                     }});
  });
  host->Step(1);
  FortuneSpinWheelController& panel = **built;
  MoveToFront(panel.gameObject());
  host->Step(80);
  Demo& demo = *panel.gameObject().GetComponent<Demo>();
  demo.uiSpinButton->onClick.Invoke();
  host->Step(static_cast<int>(ShippedWheel().spinDuration * 60.0f * 0.4f));
  ASSERT_TRUE(panel.wheel->IsSpinning());
  EXPECT_EQ(LabelOf(demo.uiSpinButtonText), "Spinning");

  const std::filesystem::path shots(WH_TEST_ARTIFACTS);
  std::filesystem::create_directories(shots);
  const std::filesystem::path file = shots / "wheel-mid-spin.png";
  std::string error;
  ASSERT_TRUE(host->Screenshot(file, &error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* rgb = stbi_load(file.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(rgb, nullptr);
  // Each of the face's colours covers a good share of a piece (the shipped wheel has two or
  // more pieces of each); the lighter inner band is not counted.
  for (glm::vec4 c : {kit::kOrange, kit::kBlue, kit::kGreen, kit::kRed})
    EXPECT_GT(CountNear(rgb, w, h, c, 6), w * h / 400) << c.r << "," << c.g << "," << c.b;
  stbi_image_free(rgb);
}

}  // namespace

// From the main menu of a fresh install through Play into a level, then Home from the pause
// screen back to the menu, which now greets a returning player; all through the real binary.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

struct MenuRoundTrip : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  Game game{{"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "3"},
            errFile};
  MatchPlayer p{game};

  void SetUp() override { ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY; }
  Json Scene() { return p.Do({{"cmd", "scene"}}); }
  double PlayScale() { return p.Object("Canvas/Play").value("scale", -1.0); }
};

}  // namespace

TEST_F(MenuRoundTrip, FromTheMenuThroughPlayIntoALevelAndBackHome) {
  ASSERT_EQ(Scene()["name"], "MainMenu");
  EXPECT_EQ(p.PrefInt("FirstPlay"), 0);
  EXPECT_EQ(PlayScale(), 0.0) << "a fresh install's Play waits for the entrance";

  p.EnterMatch(2);
  EXPECT_EQ(p.PrefInt("FirstPlay"), 1) << "the first entrance completed";
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Level"), "LEVEL 2");
  EXPECT_FALSE(p.Copies().empty()) << "the level's heap is on the table";

  p.Do({{"cmd", "click"}, {"path", "Canvas/HUD/Top/Pause"}});
  p.StepSeconds(1.1);
  ASSERT_TRUE(p.Shown("Canvas/PauseScreen"));
  p.Do({{"cmd", "click"}, {"path", "Canvas/PauseScreen/Card/Home"}});
  for (int i = 0; i < 5 * e2e::kFramesPerSecond && Scene()["index"] != 0; ++i) p.Step(1);
  ASSERT_EQ(Scene()["name"], "MainMenu") << "Home leads back to the menu";

  // The returning player's entrance: Play is there 3 s after the menu opens, and takes the
  // player into the same level again.
  p.StepSeconds(3.1);
  EXPECT_EQ(PlayScale(), 1.0);
  EXPECT_EQ(p.TextAt("Canvas/Buttom/Level"), "LEVEL 2") << "the menu shows the level Play opens";
  p.EnterMatch(2, 0.5);
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Level"), "LEVEL 2");
}

// The shop and the new-items screen through the automation protocol, as a player reaches them:
// the HUD's star total opens the shop, "2Hints" is bought with exactly 500 stars, and every
// count on screen and in the store follows at once; the win pop-up's buttons ignore clicks
// until they unlock. With a DISPLAY the game runs in a real window and the shop and the
// level-15 new-items screen are photographed into the test artefacts folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

struct ShopE2e : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  std::filesystem::path artifacts = std::filesystem::path(WH_TEST_ARTIFACTS) / "shop";
  bool window = std::getenv("DISPLAY") != nullptr;

  void SetUp() override {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(artifacts);
  }
  std::vector<std::string> Args() const {
    std::vector<std::string> a{"--automation", "--data-dir", (dir.path() / "data").string(), "--seed", "5"};
    if (!window) a.push_back("--headless");
    return a;
  }
  void Shot(MatchPlayer& p, const std::string& name) {
    if (!window) return;
    const std::filesystem::path file = artifacts / name;
    std::filesystem::remove(file);
    p.Do({{"cmd", "screenshot"}, {"path", file.string()}});
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 20000u) << "a real picture compresses less";
  }
};

}  // namespace

TEST_F(ShopE2e, BuyingTwoHintsWithFiveHundredStars) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY;
  MatchPlayer p(game);
  p.CloseFirstCalendar();  // its first day pays hints of its own
  p.SetPref("starvalue", 500);
  p.SetPref("hintpref", 1);
  p.EnterMatch(3, 1.0);
  ASSERT_EQ(p.TextAt("Canvas/HUD/Top/Stars/Value"), "500");

  p.Do({{"cmd", "click"}, {"path", "Canvas/HUD/Top/Stars"}});
  p.StepSeconds(1.2);
  ASSERT_TRUE(p.Shown("Canvas/InGameShop"));
  EXPECT_NEAR(p.Object("Canvas/InGameShop")["localPosition"][0].get<double>(), 0.0, 2.0);
  EXPECT_EQ(p.TextAt("Canvas/InGameShop/Card/StarTotal/TotalStars"), "500");
  for (const char* pack : {"2Hints", "5Hints", "2Restorers", "5Restorers", "5Timers", "5AirBlows"})
    EXPECT_TRUE(p.Shown(std::string("Canvas/InGameShop/Card/Packs/") + pack)) << pack;
  EXPECT_EQ(p.TextAt("Canvas/InGameShop/Card/Packs/2Hints/Price"), "500");
  EXPECT_EQ(p.TextAt("Canvas/InGameShop/Card/Packs/5Timers/Price"), "1200");
  Shot(p, "shop_open.png");

  p.Do({{"cmd", "click"}, {"path", "Canvas/InGameShop/Card/Packs/2Hints"}});
  p.Step(1);
  EXPECT_EQ(p.PrefInt("starvalue"), 0);
  EXPECT_EQ(p.PrefInt("hintpref"), 3);
  EXPECT_EQ(p.Field("GameManager", "pencilAmount"), 3);
  EXPECT_EQ(p.TextAt("Canvas/InGameShop/Card/StarTotal/TotalStars"), "0");
  EXPECT_EQ(p.TextAt("Canvas/HUD/Top/Stars/Value"), "0");
  EXPECT_EQ(p.Field("GameManager", "pencilAmountText")["text"], "3");
  EXPECT_EQ(p.Field("GamePlayController", "Hints")["text"], "3");
  EXPECT_TRUE(p.Shown("Canvas/SuccessBuy"));
  p.StepSeconds(1.2);
  Shot(p, "shop_after_purchase.png");

  // With nothing left, the same pack is refused and the failure notice shows.
  p.Do({{"cmd", "click"}, {"path", "Canvas/InGameShop/Card/Packs/2Hints"}});
  p.Step(1);
  EXPECT_EQ(p.PrefInt("hintpref"), 3);
  EXPECT_TRUE(p.Shown("Canvas/FailedBuy"));
  const Json log = p.Do({{"cmd", "log"}});
  EXPECT_NE(log.dump().find("Not Enough Stars to Buy Hints"), std::string::npos);

  p.Do({{"cmd", "click"}, {"path", "Canvas/InGameShop/Card/Close"}});
  p.StepSeconds(1.1);
  EXPECT_FALSE(p.Shown("Canvas/InGameShop"));
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(ShopE2e, TheNewItemsScreenOfLevelFifteenThenTheLockedWinPopup) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  p.EnterMatch(15, 1.0);
  ASSERT_EQ(p.Field("GameManager", "levelNo"), 15);
  // The win sequence as the cleared level starts it.
  p.Do({{"cmd", "call"}, {"component", "MenuManager"}, {"method", "WinScreen"}});
  p.StepSeconds(2.2);
  ASSERT_TRUE(p.Shown("Canvas/UnlockedNewItems"));
  EXPECT_FALSE(p.Shown("Canvas/WinPopup"));
  const Json sprites = p.Field("UnlockedNewItemsController", "allitemsSprites");
  ASSERT_EQ(sprites.size(), 60u);
  for (int j = 0; j < 6; ++j) {
    const Json slot = p.Object("Canvas/UnlockedNewItems/Card/Items/Tile" + std::to_string(j) + "/Picture");
    EXPECT_TRUE(slot.value("activeInHierarchy", false)) << j;
  }
  Shot(p, "new_items_level15.png");

  p.Do({{"cmd", "click"}, {"path", "Canvas/UnlockedNewItems/Card/Back"}});
  p.Step(1);
  EXPECT_FALSE(p.Shown("Canvas/UnlockedNewItems"));
  EXPECT_TRUE(p.Shown("Canvas/WinPopup"));
  // Locked while it settles: a click 1 s in does nothing.
  p.StepSeconds(1.0);
  const Json locked = game.Ask(Json{{"cmd", "click"}, {"path", "Canvas/WinPopup/Card/Home"}}.dump());
  EXPECT_EQ(locked.value("ok", true), false);
  EXPECT_NE(locked.value("error", std::string()).find("not interactable"), std::string::npos)
      << locked.dump();
  p.Step(1);
  EXPECT_FALSE(p.Shown("Canvas/LeavesAnimationScreen"));
  p.StepSeconds(1.1);
  EXPECT_EQ(p.TextAt("Canvas/WinPopup/Card/Reward/RewardedCoins"), "50");
  Shot(p, "win_popup_level15.png");
  p.Do({{"cmd", "click"}, {"path", "Canvas/WinPopup/Card/Home"}});
  p.Step(1);
  EXPECT_TRUE(p.Shown("Canvas/LeavesAnimationScreen"));
  p.StepSeconds(3.2);
  EXPECT_EQ(p.Do({{"cmd", "scene"}})["index"], 0);
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

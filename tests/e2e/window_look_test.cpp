// The finished look of the match in a real window: the word board whole below the HUD at every
// word length, the loss banner, the lose pop-up that says why, and the not-enough-coins card that
// hides it. The screenshots stay in the test artefacts folder for a look.
#include "e2e/WindowFixture.h"

// The match at levels of every word length, the lose pop-up and the not-enough-coins card over
// it, kept as artefacts. The word board lies whole below the HUD's top bar: the lawn shows
// between the two and the board's orange fills the band under it.
TEST_F(Window, TheWordBoardShowsWholeBelowTheHudOnEveryWordLength) {
  for (int level : {0, 1, 20, 59}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Game game(Args({}), errFile);
    ASSERT_TRUE(game.started());
    MatchPlayer p(game);
    p.EnterMatch(level, 2.0);
    if (level == 1) {
      // A letter or two on the board: the bar's kind first, letters before items.
      const int letters = p.Field("GameManager", "numberOfLetterLeft").get<int>();
      for (int taps = 0; taps < 24 && p.Field("GameManager", "numberOfLetterLeft").get<int>() == letters; ++taps) {
        const std::map<int, int> inBar = p.KindsInBar();
        p.TapBest([&](const Json& c) {
          const int k = c["kind"].get<int>();
          return 100 * (inBar.count(k) ? inBar.at(k) : 0) + (k <= 36 ? 10 : 0);
        });
        p.SettleMerges();
      }
      EXPECT_LT(p.Field("GameManager", "numberOfLetterLeft").get<int>(), letters) << "no letter was placed";
      p.StepSeconds(0.5);
    }
    const Picture shot = Shot(p, "match_level" + std::to_string(level) + ".png");
    ASSERT_TRUE(shot.ok());
    const int strip = shot.Count(kGround, 20, 90, kHudBottom + 2, 450, kHudBottom + 12);
    EXPECT_GT(strip, 360 * 10 * 9 / 10) << "the lawn, not the board, right under the HUD's bar";
    const int board = shot.Count(kBoard, 30, 80, kHudBottom + 15, 460, kHudBottom + 90);
    EXPECT_GT(board, 4000) << "the board's orange under the HUD";
    p.Do({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
  }
}

TEST_F(Window, TheLosePopupSaysWhyAndTheCoinCardHidesItWhole) {
  Game game(Args({}), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  p.EnterMatch(1, 2.0);
  const Picture match = Shot(p, "match_before_loss.png");
  RunOutOfTime(p);
  p.StepSeconds(0.8);
  // Before the pop-up: the heap dims under a banner that names the cause.
  const Picture cue = Shot(p, "loss_banner.png");
  ASSERT_TRUE(cue.ok());
  EXPECT_EQ(p.TextAt("Canvas/LossCue/Banner/Text"), "TIME'S UP!");
  const glm::ivec2 banner = ScreenOf(p, "Canvas/LossCue/Banner");
  EXPECT_GT(cue.Count(kGlyphWhite, 8, banner.x - 180, banner.y - 40, banner.x + 180, banner.y + 40), 1500)
      << "the banner's words";
  const glm::ivec2 lawn{20, 400};
  const Rgb litLawn = match.at(lawn.x, lawn.y), dimLawn = cue.at(lawn.x, lawn.y);
  EXPECT_LT(dimLawn.g, litLawn.g * 8 / 10) << "the view dims";
  p.StepSeconds(2.7);
  const Picture lose = Shot(p, "lose_popup.png");
  ASSERT_TRUE(lose.ok() && match.ok());
  EXPECT_EQ(p.TextAt("Canvas/LosePopup/Card/Ribbon/Title"), "OUT OF TIME");
  const Rgb corner = lose.at(5, 5), lit = match.at(5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, (lit.r + lit.g + lit.b) * 6 / 10) << "the whole screen dims";
  // The continue button carries a gold coin beside its price.
  const glm::ivec2 coin = ScreenOf(p, "Canvas/LosePopup/Card/UseCoins/Coin");
  const Rgb gold = lose.at(coin.x, coin.y);
  EXPECT_TRUE(gold.r > 200 && gold.g > 170 && gold.b < 200) << gold.r << "," << gold.g << "," << gold.b;
  EXPECT_GT(lose.Count(kContinueGreen, 25), 2000);
  EXPECT_GT(lose.Count(kHomeBlue, 25), 1000);

  p.Do({{"cmd", "set"}, {"component", "MenuManager"}, {"field", "goldCoin"}, {"value", 0}});
  p.Do({{"cmd", "click"}, {"path", "Canvas/LosePopup/Card/UseCoins"}});
  p.StepSeconds(1.5);
  const Picture broke = Shot(p, "not_enough_coins.png");
  ASSERT_TRUE(broke.ok());
  // Over the lose card's whole rectangle (880 x 960 canvas units, half that in pixels) lies
  // the coin card's cream: no dimmed piece of the card beneath peeks out.
  const glm::ivec2 under = ScreenOf(p, "Canvas/LosePopup/Card");
  int points = 0, covered = 0;
  for (int y = under.y - 235; y <= under.y + 235; y += 10)
    for (int x = under.x - 215; x <= under.x + 215; x += 10, ++points)
      if (broke.at(x, y).r > 200) ++covered;
  EXPECT_GT(covered, points * 9 / 10) << "the lose card shows beneath the coin card";
  const glm::ivec2 home = ScreenOf(p, "Canvas/LosePopup/Card/Home");
  EXPECT_GT(broke.at(home.x, home.y).r, 200) << "the lose pop-up's HOME button shows beneath";
  const Rgb c2 = broke.at(5, 5);
  EXPECT_LT(c2.r + c2.g + c2.b, corner.r + corner.g + corner.b) << "the second pop-up dims further";
  // The title keeps to its ribbon: white glyphs in the ribbon's band, none above or below it.
  const glm::ivec2 ribbon = ScreenOf(p, "Canvas/NotEnoughCoins/Card/Ribbon");
  EXPECT_GT(broke.Count(kGlyphWhite, 8, ribbon.x - 165, ribbon.y - 25, ribbon.x + 165, ribbon.y + 25), 300);
  EXPECT_EQ(broke.Count(kGlyphWhite, 8, 0, ribbon.y - 90, 540, ribbon.y - 34) +
                broke.Count(kGlyphWhite, 8, 0, ribbon.y + 34, 540, ribbon.y + 90),
            0)
      << "the title does not spill off its ribbon";
  EXPECT_EQ(broke.Count(kGlyphWhite, 8, 0, ribbon.y - 25, ribbon.x - 170, ribbon.y + 25) +
                broke.Count(kGlyphWhite, 8, ribbon.x + 170, ribbon.y - 25, 540, ribbon.y + 25),
            0);
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

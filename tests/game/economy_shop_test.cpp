// The power-up shop in the real match scene: the exact price list and what a purchase writes
// (saved stock and stars, the shop's, match screen's and HUD's counts, the success notice), the
// refusals (too few stars shown, a text that is no number, a saved total behind the text), the
// star text read as shown, the watch-ad offers, the notices' timing and the coin panel.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/FailedBuy.h"
#include "game/economy/InGameShopSceenController.h"
#include "game/economy/ShopController.h"
#include "game/economy/SuccessBuy.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// The four stocks start equal, which lets the tests check them by sum: three untouched ones give
// 9, all four give 12. The 77 coins are for the coin panel test.
MatchSetup ShopSetup(int stars, int stock = 3) {
  MatchSetup s;
  s.level = 2;
  s.ints = {{keys::kStars, stars}, {"hintpref", stock}, {"restorepref", stock},
            {"timerpref", stock},  {"blowpref", stock}, {keys::kCoins, 77}};
  return s;
}

// Borrows the match, which must outlive it. The controller is looked up again on every call, so no
// pointer to it is kept.
struct Shop {
  Match& m;
  InGameShopSceenController& c() {
    return *m.gm().InGameShowScreen->GetComponent<InGameShopSceenController>();
  }
  // The frame after switching the panel on lets its opening finish before a test reads the star
  // text.
  void Open() {
    m.gm().InGameShowScreen->SetActive(true);
    m.Frames(1);
  }
  std::string StarsShown() { return LabelOf(c().totalStars); }
  // The default of -1 cannot be mistaken for a stock or star total that was spent down to 0.
  int Saved(const char* key) { return wh::Prefs::GetInt(key, -1); }
  bool SuccessShown() { return c().Success->activeSelf(); }
  bool FailedShown() { return c().Failed->activeSelf(); }
};

// The panels here slide along x: 0 is in place, 2000 is where they are parked off the screen.
float LocalX(wh::GameObject* o) {
  return o->transform().localPosition().x;
}
}  // namespace

TEST(Shop, EachPackCostsItsPriceAndUpdatesEveryCountAtOnce) {
  struct Case {
    const char* pack;
    int stars;
    const char* key;
    int gained;
    // Pointers to members let one loop body check a different live count, match label and HUD
    // label for each pack.
    int GameManager::*live;
    wh::Ref<wh::Text> GameManager::*matchText;
    wh::Ref<wh::Text> GamePlayController::*hudText;
  };
  const Case cases[] = {
      {"2Hints", 500, "hintpref", 2, &GameManager::pencilAmount, &GameManager::pencilAmountText,
       &GamePlayController::Hints},
      {"5Hints", 1200, "hintpref", 5, &GameManager::pencilAmount, &GameManager::pencilAmountText,
       &GamePlayController::Hints},
      {"2Restorers", 500, "restorepref", 2, &GameManager::eraserAmount, &GameManager::eraserAmountText,
       &GamePlayController::Restorers},
      {"5Restorers", 1200, "restorepref", 5, &GameManager::eraserAmount, &GameManager::eraserAmountText,
       &GamePlayController::Restorers},
      {"5Timers", 1200, "timerpref", 5, &GameManager::clockAmount, &GameManager::clockAmountText,
       &GamePlayController::Timers},
      {"5AirBlows", 1200, "blowpref", 5, &GameManager::shuffleAmount, &GameManager::shuffleAmountText,
       &GamePlayController::AirBlows},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pack);
    // The exact price is enough, and leaves nothing; 1 star more leaves 1.
    for (int extra : {0, 1}) {
      // A new match for each run, so the stock starts at 3 again and no earlier purchase or notice
      // carries over.
      Match m(ShopSetup(k.stars + extra));
      m.Ready();
      Shop s{m};
      s.Open();
      EXPECT_EQ(s.StarsShown(), std::to_string(k.stars + extra));
      // No frame is run between the purchase and the checks, so the saved values, the labels and
      // the notice must all change within this call.
      s.c().GetItem(k.pack);
      // Traced for 2Hints with one star extra: 501 - 500 leaves 1 star, and the stock goes from 3
      // to 5.
      EXPECT_EQ(s.Saved(keys::kStars), extra);
      EXPECT_EQ(s.Saved(k.key), 3 + k.gained);
      EXPECT_EQ(s.StarsShown(), std::to_string(extra));
      EXPECT_EQ(m.gm().*k.live, 3 + k.gained);
      EXPECT_EQ(LabelOf(m.gm().*k.matchText), std::to_string(3 + k.gained));
      GamePlayController* hud = GamePlayController::instance;
      EXPECT_EQ(LabelOf(hud->*k.hudText), std::to_string(3 + k.gained));
      EXPECT_EQ(LabelOf(hud->TotalStars), std::to_string(extra));
      EXPECT_TRUE(s.SuccessShown());
      EXPECT_FALSE(s.FailedShown());
      // Only the one stock moved.
      int others = 0;
      for (const char* key : {"hintpref", "restorepref", "timerpref", "blowpref"})
        if (std::string(key) != k.key) others += s.Saved(key);
      // Three stocks of 3 that were not bought.
      EXPECT_EQ(others, 9);
    }
  }
}

TEST(Shop, NamesOutsideThePriceListBuyNothing) {
  // 5000 stars cover the dearest pack, so a name that buys nothing cannot be failing for lack of
  // stars.
  Match m(ShopSetup(5000));
  m.Ready();
  Shop s{m};
  s.Open();
  // Covers packs that are not sold, a wrong case, a trailing space and a missing last letter: the
  // name has to match exactly.
  for (const char* name : {"2Timers", "2AirBlows", "2hints", "2Hints ", "", "5Hint"}) s.c().GetItem(name);
  m.Frames(1);
  EXPECT_EQ(s.Saved(keys::kStars), 5000);
  for (const char* key : {"hintpref", "restorepref", "timerpref", "blowpref"})
    EXPECT_EQ(s.Saved(key), 3) << key;
  EXPECT_FALSE(s.SuccessShown());
  // An unknown name is ignored without a notice, unlike a purchase refused for too few stars.
  EXPECT_FALSE(s.FailedShown());
}

TEST(Shop, ARefusedPurchaseWritesItsLineShowsTheFailureNoticeAndChangesNothing) {
  struct Case {
    const char* pack;
    int saved;
    const char* shown;  // the shop's star text at the purchase; null: as opened
    const char* line;
  };
  // The last row needs a check of its own. The shown 5000 covers the price of 1200, but the saved
  // 100 would end at -1100, so the saved total has to be compared too. The long row of nines does
  // not fit in an integer, even one of 64 bits.
  const Case cases[] = {
      {"2Hints", 499, nullptr, "Not Enough Stars to Buy Hints"},
      {"5Restorers", 1199, nullptr, "Not Enough Stars to Buy Restores"},
      {"5Timers", 0, nullptr, "Not Enough Stars to Buy Timers"},
      {"5AirBlows", 1199, nullptr, "Not Enough Stars to Buy Air Blows"},
      // A text that is no whole number refuses, whatever is saved.
      {"2Hints", 9000, "", "Not Enough Stars to Buy Hints"},
      {"2Hints", 9000, "12a", "Not Enough Stars to Buy Hints"},
      {"2Hints", 9000, "-", "Not Enough Stars to Buy Hints"},
      {"2Hints", 9000, "99999999999999999999", "Not Enough Stars to Buy Hints"},
      // A text ahead of the saved total cannot drive the stars below 0.
      {"5Timers", 100, "5000", "Not Enough Stars to Buy Timers"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.pack) + " shown " + (k.shown ? k.shown : "(as opened)"));
    Match m(ShopSetup(k.saved));
    m.Ready();
    Shop s{m};
    s.Open();
    // Written after the shop is opened, because opening fills the label from the saved stars and
    // would overwrite it.
    if (k.shown) SetLabel(s.c().totalStars, k.shown);
    const std::string textBefore = s.StarsShown();
    s.c().GetItem(k.pack);
    m.Frames(1);
    EXPECT_TRUE(m.Logged(k.line));
    EXPECT_EQ(s.Saved(keys::kStars), k.saved);
    for (const char* key : {"hintpref", "restorepref", "timerpref", "blowpref"})
      EXPECT_EQ(s.Saved(key), 3) << key;
    // The live counts in the match: four stocks still at 3.
    EXPECT_EQ(m.gm().pencilAmount + m.gm().eraserAmount + m.gm().clockAmount + m.gm().shuffleAmount, 12);
    EXPECT_EQ(s.StarsShown(), textBefore);
    EXPECT_FALSE(s.SuccessShown());
    EXPECT_TRUE(s.FailedShown()) << "the refusal is shown to the player";
  }
}

TEST(Shop, TheTestReadsTheStarsShownUntilTheShopIsOpenedAgain) {
  Match m(ShopSetup(100));
  m.Ready();
  Shop s{m};
  s.Open();
  // Stars earned while the shop stands open.
  wh::Prefs::SetInt(keys::kStars, 600);
  // Refused although 600 are saved, because the label still shows the 100 from the opening and the
  // pack costs 500.
  s.c().GetItem("2Hints");
  EXPECT_EQ(s.Saved("hintpref"), 3);
  EXPECT_EQ(s.Saved(keys::kStars), 600);
  // The panel has to be switched off first; only a new opening reads the saved stars into the
  // label.
  m.gm().InGameShowScreen->SetActive(false);
  s.Open();
  EXPECT_EQ(s.StarsShown(), "600");
  s.c().GetItem("2Hints");
  EXPECT_EQ(s.Saved("hintpref"), 5);
  // 600 - 500.
  EXPECT_EQ(s.Saved(keys::kStars), 100);
}

TEST(Shop, TheDirectBuyOperationsTakeAnyPriceAndCount) {
  Match m(ShopSetup(300));
  m.Ready();
  Shop s{m};
  s.Open();
  // The price comes first, then the count: 300 stars pay for 2 timers, so the stock goes from 3 to
  // 5. Neither number is in the price list.
  s.c().GetTimers(300, 2);
  EXPECT_EQ(s.Saved("timerpref"), 5);
  EXPECT_EQ(s.Saved(keys::kStars), 0);
  EXPECT_EQ(m.gm().clockAmount, 5);
  s.c().GetAirBlows(1, 1);  // 0 stars shown
  EXPECT_EQ(s.Saved("blowpref"), 3);
  // Plain subtraction would turn 0 stars into 5 here, so the price itself has to be refused.
  s.c().GetHints(-5, 1);  // a negative price never pays stars
  EXPECT_EQ(s.Saved(keys::kStars), 0);
  EXPECT_EQ(s.Saved("hintpref"), 3);
}

TEST(Shop, TheWatchAdOffersStoreTheRewardNameAndPayNothingThemselves) {
  Match m(ShopSetup(0));
  m.Ready();
  Shop s{m};
  s.Open();
  for (const char* name : {"Hints", "Restore"}) {
    s.c().GetPowerUpWatchAds(name);
    m.Frames(1);
    // Stops the test if the name is missing, since the next line dereferences the optional.
    ASSERT_TRUE(InGameShopSceenController::powerUpName.has_value());
    EXPECT_EQ(*InGameShopSceenController::powerUpName, name);
    EXPECT_TRUE(m.Logged(name));
  }
  // The offer only records what was asked for; neither the saved stock nor the live count moves.
  EXPECT_EQ(s.Saved("hintpref"), 3);
  EXPECT_EQ(s.Saved("restorepref"), 3);
  EXPECT_EQ(m.gm().pencilAmount, 3);
  // The offers' buttons pass those names.
  wh::GameObject* hints = m.Find("Hints");
  ASSERT_NE(hints, nullptr);
  // A different value is put in first, so the "Hints" read afterwards can only come from the
  // button and not from the loop above.
  InGameShopSceenController::powerUpName = "WatchAd";
  hints->GetComponent<wh::Button>()->onClick.Invoke();
  EXPECT_EQ(InGameShopSceenController::powerUpName, "Hints");
}

TEST(Shop, OpensSlidingInAndClosesRefreshingTheHudStars) {
  Match m(ShopSetup(250));
  m.Ready();
  Shop s{m};
  wh::GameObject* panel = m.gm().InGameShowScreen.get();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(LocalX(panel), 2000.0f);
  s.Open();
  m.Seconds(1.0f);
  EXPECT_NEAR(LocalX(panel), 0.0f, 1.0f);
  // The saved total changes behind the open shop, so the 260 on the HUD shows that going back
  // reads the prefs again.
  wh::Prefs::SetInt(keys::kStars, 260);
  s.c().OnBack();
  EXPECT_EQ(LabelOf(GamePlayController::instance->TotalStars), "260");
  m.Seconds(0.5f);
  EXPECT_TRUE(panel->activeSelf()) << "the panel stays live while it slides out";
  // 1.05 s after the close in total: the slide is over, the panel is off and parked at 2000 again,
  // ready for the next opening.
  m.Seconds(0.55f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(LocalX(panel), 2000.0f, 1.0f);
}

TEST(Shop, TheSuccessNoticeShowsOnceForItsTimeThoughTwoPurchasesCameWithinIt) {
  Match m(ShopSetup(1000));
  m.Ready();
  Shop s{m};
  s.Open();
  wh::GameObject* notice = s.c().Success.get();
  s.c().GetItem("2Hints");
  m.Seconds(1.0f);
  // Comes 1 s into the first notice. The purchase itself still goes through, taking the other 500
  // stars; only the notice is not started again.
  s.c().GetItem("2Restorers");  // the first notice is still up
  EXPECT_EQ(s.Saved("hintpref"), 5);
  EXPECT_EQ(s.Saved("restorepref"), 5);
  EXPECT_EQ(s.Saved(keys::kStars), 0);
  // In 1 s, held 1.5 s, out 1 s: gone 3.5 s after the first purchase, not 1 s later.
  m.Seconds(2.4f);
  EXPECT_TRUE(notice->activeSelf());
  // 3.6 s after the first purchase. At 3.4 s the notice was still up, so its end is pinned to
  // within 0.2 s; a restart by the second purchase would keep it up until 4.5 s.
  m.Seconds(0.2f);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_NEAR(LocalX(notice), 2000.0f, 1.0f);
}

TEST(Shop, TheCoinPanelShowsTheSavedCoinsAndOnlyBackClosesIt) {
  Match m(ShopSetup(0));
  m.Ready();
  EXPECT_FLOAT_EQ(ShopController::overShoot, 0.15f);
  EXPECT_FLOAT_EQ(ShopController::period, 0.65f);
  wh::GameObject* panel = m.Find("CoinPanel");
  ASSERT_NE(panel, nullptr);
  // No frame is run before the next check, so the panel has to wake and register within this call.
  MoveToFront(*panel);
  ASSERT_EQ(ShopController::instance, panel->GetComponent<ShopController>()) << "registered when it wakes";
  m.Seconds(1.0f);
  EXPECT_EQ(LabelOf(ShopController::instance->TotalCoins), "77");
  // Counted as a difference, so sounds played earlier in the match do not matter.
  const int clicks = m.PlayedCount(2);
  ShopController::instance->OnBtnClick("Close");
  // As long as the wait that lets "Back" close the panel below, so finding it still open here
  // means "Close" really left it alone.
  m.Seconds(1.1f);
  EXPECT_EQ(m.PlayedCount(2), clicks + 1);
  EXPECT_TRUE(panel->activeSelf());
  ShopController::instance->OnBtnClick("Back");
  m.Seconds(1.1f);
  EXPECT_EQ(m.PlayedCount(2), clicks + 2);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(Shop, TheHudStarTotalOpensTheShop) {
  Match m(ShopSetup(42));
  m.Ready();
  wh::GameObject* stars = m.Find("Stars");
  ASSERT_NE(stars, nullptr);
  // Fires the button's own handler list, which tests the wiring made by the scene and not just the
  // code that opens the shop.
  stars->GetComponent<wh::Button>()->onClick.Invoke();
  m.Frames(1);
  EXPECT_TRUE(m.gm().InGameShowScreen->activeSelf());
  EXPECT_EQ(LabelOf(m.gm().InGameShowScreen->GetComponent<InGameShopSceenController>()->totalStars), "42");
}

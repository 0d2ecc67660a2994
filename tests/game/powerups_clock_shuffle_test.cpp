// The clock holds the countdown for 10 s of game time, once per freeze; the shuffle throws every
// listed copy upward, shows its wind for 1.3 s and needs 3 s before it blows again. Both spend
// one unit a use, and with an empty stock open the shop (the stock is tested first).
#include "engine/automation/AutomationServer.h"
#include "engine/render/Particles.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/match/Timer.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// Builds the setup for a match on `level` with the given stock of each power-up. The record is
// written at the level's own index, so level 0 gets one too.
MatchSetup Stocks(int clock, int shuffle, int level = 1) {
  MatchSetup s;
  s.level = level;
  s.records[static_cast<size_t>(level)] = Record("CAT", 2);
  s.ints[keys::kTimer] = clock;
  s.ints[keys::kBlow] = shuffle;
  return s;
}
// Call this before the press that should open the shop: the panel starts hidden and becomes the
// manager's InGameShowScreen, so a later activeSelf() of true shows that the press opened it.
wh::GameObject* Shop(Match& m) {
  wh::GameObject* shop = m.world().CreateObject("ShopStandIn", m.Find("Canvas"));
  shop->SetActive(false);
  m.gm().InGameShowScreen = shop->ref();
  return shop;
}
// Needs at least one copy, since the sum is divided by the list's size.
float MeanHeight(const std::vector<wh::Ref<wh::GameObject>>& copies) {
  float sum = 0.0f;
  for (const auto& c : copies) sum += c->transform().position().y;
  return sum / static_cast<float>(copies.size());
}
// Adds up the live particles of the wind's direct children. Children without a ParticleEffect are
// skipped, and deeper descendants are not searched.
int LiveParticles(const wh::GameObject& wind) {
  int n = 0;
  for (int i = 0; i < wind.transform().childCount(); ++i)
    if (auto* p = wind.transform().GetChild(i)->gameObject().GetComponent<wh::ParticleEffect>())
      n += p->liveCount();
  return n;
}
}  // namespace

TEST(Clock, FreezesTheCountdownForTenSecondsOfGameTime) {
  Match m(Stocks(2, 0));
  m.Ready();
  Timer& timer = *m.gm().timer;
  m.gm().ClockPowerup();
  EXPECT_EQ(m.gm().clockAmount, 1);
  EXPECT_EQ(prefmanager::instance->GetTimervalue(), 1);
  EXPECT_TRUE(m.gm().clockPowerup);
  EXPECT_FLOAT_EQ(m.gm().clockPowerupTimeRemaining, 10.0f);
  m.Frames(1);
  const float held = timer.timeRemaining;
  const std::string shown = LabelOf(timer.timeText);

  // Four seconds and one frame into the freeze, about 6 s remain. The 0.05 tolerance below absorbs
  // that extra frame, while a restarted freeze would read 10.
  m.Seconds(4.0f);
  m.gm().ClockPowerup();
  EXPECT_EQ(m.gm().clockAmount, 1) << "a second press during the freeze spends nothing";
  EXPECT_EQ(prefmanager::instance->GetTimervalue(), 1);
  EXPECT_NEAR(m.gm().clockPowerupTimeRemaining, 6.0f, 0.05f) << "nor starts the freeze again";

  // Brings the total to about 9.8 s, just short of the end of the freeze, so the time must still
  // equal `held` exactly.
  m.Seconds(5.8f);
  EXPECT_FLOAT_EQ(timer.timeRemaining, held);
  EXPECT_EQ(LabelOf(timer.timeText), shown) << "the HUD keeps what it showed when the freeze began";
  // Now about 10.3 s after the press: the freeze has ended and some 0.3 s have been counted down,
  // which is why the drop must lie between 0 and 0.5 s.
  m.Seconds(0.5f);
  EXPECT_FALSE(m.gm().clockPowerup);
  const float resumed = timer.timeRemaining;
  EXPECT_LT(resumed, held) << "the countdown goes on from where it stood";
  EXPECT_GT(resumed, held - 0.5f);
  m.Seconds(1.0f);
  EXPECT_NEAR(timer.timeRemaining, resumed - 1.0f, 0.05f);
}

TEST(Clock, ThirdPressAfterTheStockRanOutOpensTheShop) {
  Match m(Stocks(2, 0));
  m.Ready();
  wh::GameObject* shop = Shop(m);
  m.gm().ClockPowerup();  // spends the first
  m.gm().ClockPowerup();  // refused: a freeze runs
  EXPECT_EQ(m.gm().clockAmount, 1);
  // Outlasts the 10 s freeze; a press made any earlier would be refused and leave the stock at 1.
  m.Seconds(10.1f);
  m.gm().ClockPowerup();  // spends the second
  EXPECT_EQ(m.gm().clockAmount, 0);
  EXPECT_FALSE(shop->activeSelf());
  m.gm().ClockPowerup();  // none left: the shop, although a freeze runs
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(m.gm().clockAmount, 0);
  EXPECT_EQ(prefmanager::instance->GetTimervalue(), 0);
}

TEST(Clock, RefusesALostMatchAndStillRunsOnTheTutorial) {
  {
    // Each case has its own block, so the first match is destroyed before the second one is built.
    Match m(Stocks(1, 0));
    m.Ready();
    m.gm().GameOver();
    m.gm().ClockPowerup();
    EXPECT_EQ(m.gm().clockAmount, 1);
    EXPECT_FALSE(m.gm().clockPowerup);
  }
  {
    // The third argument picks level 0, the tutorial.
    Match m(Stocks(1, 0, 0));
    m.Ready();
    m.gm().ClockPowerup();
    EXPECT_EQ(m.gm().clockAmount, 0) << "one is spent on the tutorial too";
    EXPECT_TRUE(m.gm().clockPowerup);
    m.Seconds(10.1f);
    EXPECT_FALSE(m.gm().clockPowerup);
  }
}

TEST(Shuffle, ThrowsEveryListedCopyUpAndShowsTheWind) {
  Match m(Stocks(0, 2));
  m.Ready();
  m.Seconds(1.5f);  // let the heap settle
  // Taken by value, so the check after the press covers exactly the copies listed before it.
  const auto listed = m.gm().itemsInCurrentLevel;
  ASSERT_FALSE(listed.empty());
  wh::GameObject& wind = *m.gm().windEffect;
  EXPECT_FALSE(wind.activeSelf());

  m.gm().ShufflePowerup();
  EXPECT_EQ(m.gm().shuffleAmount, 1);
  EXPECT_EQ(prefmanager::instance->GetAirBlowvalue(), 1);
  EXPECT_FALSE(m.gm().shuffleReady);
  EXPECT_TRUE(wind.activeSelf());
  // The speed is read one frame after the press, before gravity has had time to wear the push
  // down.
  m.Frames(1);
  for (const auto& c : listed)
    EXPECT_GT(c->GetComponent<wh::Rigidbody>()->velocity().y, 4.0f) << c->name << " got no upward push";
  m.Seconds(0.3f);
  EXPECT_GT(LiveParticles(wind), 50) << "the gust streams across the tray";

  // One unit is still in stock, so only the recharge can refuse this press, and the shop plays no
  // part.
  m.gm().ShufflePowerup();
  EXPECT_EQ(m.gm().shuffleAmount, 1) << "recharging: nothing is spent";
  // Counts the single frame and the 0.3 s already run since the press. `until` then runs only the
  // difference up to a moment measured from the press, so rounding to whole frames does not add up
  // over the calls. Its times must increase, or the frame count would turn negative.
  int elapsed = m.FramesFor(0.3f) + 1;  // frames since the press
  auto until = [&](float seconds) {
    m.Frames(m.FramesFor(seconds) - elapsed);
    elapsed = m.FramesFor(seconds);
  };
  // Each limit is bracketed by 0.05 s: 1.25 and 1.35 around the wind's 1.3 s, then 2.95 and 3.05
  // around the 3 s recharge.
  until(1.25f);
  EXPECT_TRUE(wind.activeSelf());
  until(1.35f);
  EXPECT_FALSE(wind.activeSelf()) << "the wind shows for 1.3 s";
  until(2.95f);
  EXPECT_FALSE(m.gm().shuffleReady);
  until(3.05f);
  EXPECT_TRUE(m.gm().shuffleReady) << "ready again after 3 s";
  // The timer is back at its full 3 s, so the next press starts a whole recharge.
  EXPECT_FLOAT_EQ(m.gm().shuffleTimer, 3.0f);
  m.gm().ShufflePowerup();
  EXPECT_EQ(m.gm().shuffleAmount, 0);
}

TEST(Shuffle, EmptyStockOpensTheShopEvenWhileRecharging) {
  Match m(Stocks(0, 1));
  m.Ready();
  wh::GameObject* shop = Shop(m);
  // Spends the only unit and starts the recharge, so the next press meets both reasons for refusal
  // at once.
  m.gm().ShufflePowerup();
  EXPECT_FALSE(shop->activeSelf());
  m.gm().ShufflePowerup();
  EXPECT_TRUE(shop->activeSelf()) << "the stock is tested before the recharge";
  EXPECT_EQ(prefmanager::instance->GetAirBlowvalue(), 0);
}

TEST(Shuffle, RefusesALostMatch) {
  Match m(Stocks(0, 1));
  m.Ready();
  m.gm().GameOver();
  m.gm().ShufflePowerup();
  EXPECT_EQ(m.gm().shuffleAmount, 1);
  EXPECT_TRUE(m.gm().shuffleReady);
  EXPECT_FALSE(m.gm().windEffect->activeSelf());
}

TEST(Shuffle, InTheFirstHalfSecondItMovesTheHeapAsLater) {
  // The same heap twice, one after the other (a match is a process-wide singleton); the second
  // is blown on its first frame, while every collider is still off.
  float stillHeight = 0.0f;
  {
    // Both matches run one frame plus 0.75 s before their heights are read, so the two means
    // compare the same moment and differ only by the press.
    Match still(Stocks(0, 1));
    still.Frames(1);
    still.Seconds(0.75f);
    stillHeight = MeanHeight(still.gm().itemsInCurrentLevel);
  }
  Match blown(Stocks(0, 1));
  blown.Frames(1);
  // Guards the premise: if the colliders were already on, the press would test the ordinary case
  // instead.
  ASSERT_FALSE(CopyColliderEnabled(*blown.gm().itemsInCurrentLevel.front()));
  blown.gm().ShufflePowerup();
  EXPECT_EQ(blown.gm().shuffleAmount, 0);
  blown.Seconds(0.75f);
  // Woken at 0.5 s with the push kept, the blown heap flies up while the other one falls.
  EXPECT_GT(MeanHeight(blown.gm().itemsInCurrentLevel), stillHeight + 1.0f);
  // The mean alone could hide a copy that missed the push, so each one must still be rising 0.25 s
  // after waking.
  for (const auto& c : blown.gm().itemsInCurrentLevel)
    EXPECT_GT(c->GetComponent<wh::Rigidbody>()->velocity().y, 0.0f) << c->name;
}

TEST(PowerUps, TheHudButtonsAndTheProtocolReachThem) {
  // Comes before the server is used, because the requests below name GameManager, its methods and
  // its fields as text.
  RegisterGameTypes();
  Match m(Stocks(3, 3));
  m.Ready();
  m.Find("Clock")->GetComponent<wh::Button>()->onClick.Invoke();
  EXPECT_EQ(m.gm().clockAmount, 2);
  m.Find("Shuffle")->GetComponent<wh::Button>()->onClick.Invoke();
  EXPECT_EQ(m.gm().shuffleAmount, 2);

  wh::AutomationServer server{m.host(), wh::AutomationHooks{}};
  // Sends the request as JSON text and returns the parsed reply. A reply without "ok" counts as a
  // failure, but the test goes on.
  auto ask = [&](const wh::Json& r) {
    const wh::Json a = server.Handle(r.dump());
    EXPECT_EQ(a.value("ok", false), true) << r.dump() << " -> " << a.dump();
    return a;
  };
  // The button presses left a freeze and a recharge running, so the clock and shuffle calls are
  // refused by the game, yet the protocol must still answer ok.
  for (const char* method : {"EraserPowerup", "ClockPowerup", "ShufflePowerup", "PencilPowerup"})
    ask({{"cmd", "call"}, {"component", "GameManager"}, {"method", method}});
  // Lets the recharge started by the button finish first, so that it cannot overwrite the fields
  // set next.
  m.Seconds(3.1f);
  // With 0.5 s on the timer, DelayShuffle ends within the 0.6 s run below instead of needing 3 s.
  // It must then set shuffleReady and put the timer back to 3.
  ask({{"cmd", "set"}, {"component", "GameManager"}, {"field", "shuffleTimer"}, {"value", 0.5}});
  ask({{"cmd", "set"}, {"component", "GameManager"}, {"field", "shuffleReady"}, {"value", false}});
  ask({{"cmd", "start"}, {"component", "GameManager"}, {"step", "DelayShuffle"}});
  m.Seconds(0.6f);
  EXPECT_EQ(ask({{"cmd", "get"}, {"component", "GameManager"}, {"field", "shuffleReady"}})["value"], true);
  EXPECT_EQ(ask({{"cmd", "get"}, {"component", "GameManager"}, {"field", "shuffleTimer"}})["value"], 3.0);
  // Clears the reference so that WindEffectDuration runs with no wind object to hide.
  ask({{"cmd", "set"}, {"component", "GameManager"}, {"field", "windEffect"}, {"value", nullptr}});
  ask({{"cmd", "start"}, {"component", "GameManager"}, {"step", "WindEffectDuration"}});
  ask({{"cmd", "start"}, {"component", "GameManager"}, {"step", "DelayClearTilebar"}});
  // Long enough for the 1.3 s wind step to come due. Nothing is asserted afterwards: the point is
  // that the steps run without bringing the test down.
  m.Seconds(1.5f);
}

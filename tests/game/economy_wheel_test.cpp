// The prize wheel in a scene of its own: three spins per run and "COMPLETED" on the fourth
// visit, one spin per visit, the payout by the landing place, the reward screen showing what was
// saved, Back held off while the wheel turns, and the wheel file's refusals with their places.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Host.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/wheel/SpinWheel.h"
#include "game/GameTypes.h"
#include "game/content/GameData.h"
#include "game/economy/Demo.h"
#include "game/economy/FortuneSpinWheelController.h"
#include "game/economy/FortuneSpinWheelScreen.h"
#include "game/economy/RewardScreenController.h"
#include "game/economy/WheelData.h"
#include "game/scenes/SharedObjects.h"
#include "game/screens/UiUtil.h"
#include "game/state/prefmanager.h"
#include "tests/game/match_fixture.h"

namespace {

// A wheel whose every piece lands at `place` pays `amount`; the others cannot land.
WheelData OnePlace(int place, int amount, int pieces = 10) {
  // Puts the whole chance on one piece, so the landing is settled in advance and no test depends
  // on the seed. `place` has to lie in 0 to pieces - 1, otherwise no piece has any chance at all.
  WheelData d;
  // The waits in the tests hang on this value: 2.5 s steps past the end of a 2 s spin, while 0.5 s
  // and 1.0 s fall inside it.
  d.spinDuration = 2.0f;
  d.pictureSize = 64;
  // The other pieces carry 50, an amount no test expects, so a payout taken from the wrong piece
  // shows up in the stock. Each piece has the Hint icon, whatever its place pays.
  for (int i = 0; i < pieces; ++i)
    d.pieces.push_back({WheelIcon::Hint, "x", i == place ? amount : 50, i == place ? 1.0f : 0.0f});
  return d;
}

// Runs the wheel scene in a host with its own data folder. Stock and saved kind therefore start
// afresh with each WheelScene, but Demo::counterSpin is static and carries over from one to the
// next.
class WheelScene {
 public:
  explicit WheelScene(WheelData data = OnePlace(4, 2), std::map<std::string, int> ints = {}) {
    wh::SetLogToStderr(false);
    auto content = std::make_shared<GameContent>(matchtest::Media());
    host_ = std::make_unique<wh::Host>(wh::HostOptions{
        .dataDir = dir_.path(), .seed = 5, .dt = 1.0f / 60.0f, .firstScene = 0, .logToFile = false});
    // The values go in before Start builds the scene, so its components already find them when
    // they first read the stock.
    for (const auto& [k, v] : ints) wh::Prefs::SetInt(k, v);
    // The scene builder runs again at each load and writes the new panel into this shared cell.
    // Capturing a copy of the pointer gives the builder its own share in the cell, without
    // capturing the fixture.
    auto built = built_;
    host_->Start([content, data, built](wh::World& w) {
      RegisterGameTypes();
      w.RegisterScene({0, "Wheel", [content, data, built](wh::World& world) {
                         AddProgressStore(world);
                         AddSoundService(world, *content->clips);
                         wh::GameObject* canvas = AddCanvas(world);
                         *built = BuildFortuneSpinWheelScreen(world, canvas, *content->sprites, data)
                                      ->ref<FortuneSpinWheelController>();
                       }});
    });
    Open();
  }
  wh::World& world() { return host_->world(); }
  // The panel of the scene built last (its `instance` is set only once it has been shown).
  FortuneSpinWheelController& panel() { return **built_; }
  // The accessors below look things up through panel() at each call, so after Revisit() they reach
  // the new scene's objects. A reference kept from before a revisit belongs to the earlier scene.
  Demo& demo() { return *panel().gameObject().GetComponent<Demo>(); }
  wh::SpinWheel& wheel() { return *panel().wheel; }
  RewardScreenController& reward() { return *panel().RewardScreen->GetComponent<RewardScreenController>(); }
  wh::Button& back() { return *demo().backButtons.front(); }
  std::string SpinLabel() { return LabelOf(demo().uiSpinButtonText); }
  bool SpinUsable() { return demo().uiSpinButton->IsInteractable(); }

  // Rounds to the nearest frame at the host's 1/60 s step: 1.2 s gives 72 frames and 2.5 s gives
  // 150. Without the added half, a product just under a whole number would lose a frame.
  void Seconds(float s) { host_->Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps one frame before showing the panel, then waits 1.2 s so that tests begin with it fully
  // in place.
  void Open() {
    host_->Step(1);
    MoveToFront(panel().gameObject());
    Seconds(1.2f);
  }
  // A visit anew: the scene loaded again, the panel opened.
  void Revisit() {
    // The load has to run the scene builder before Open() asks for the panel, or built_ would
    // still name the old one.
    world().LoadScene(0);
    host_->Step(1);
    Open();
  }
  // What a player's tap does: nothing on a disabled or hidden control.
  static bool Press(wh::Button& b) {
    // The result tells whether the click was delivered, so a test can assert a refused tap as well
    // as an accepted one.
    if (!b.gameObject().activeInHierarchy() || !b.IsInteractable()) return false;
    b.onClick.Invoke();
    return true;
  }
  bool PressSpin() { return Press(*demo().uiSpinButton); }

 private:
  // Declared before host_, so it is destroyed after it: the folder outlives the host that uses it.
  TempDir dir_;
  std::unique_ptr<wh::Host> host_;
  std::shared_ptr<wh::Ref<FortuneSpinWheelController>> built_ =
      std::make_shared<wh::Ref<FortuneSpinWheelController>>();
};

// The spin counter outlives every scene, so without this reset a test would start with whatever
// the one before it had left.
struct FreshRun : ::testing::Test {
  // A process start: the run's spins are three again.
  void SetUp() override { Demo::counterSpin = Demo::kSpinsPerRun; }
};

using WheelFlow = FreshRun;

TEST_F(WheelFlow, ThreeSpinsPerRunAndCompletedOnTheFourthVisit) {
  WheelScene s;
  // Each round uses one spin and ends by loading the scene again, so the counter goes 2, 1, 0 and
  // the checks after the loop see the fourth visit.
  for (int visit = 1; visit <= 3; ++visit) {
    EXPECT_TRUE(s.SpinUsable()) << "visit " << visit;
    ASSERT_TRUE(s.PressSpin()) << "visit " << visit;
    // No frame is stepped between the press and these two checks: the label and the button have to
    // change within the click itself.
    EXPECT_EQ(s.SpinLabel(), "Spinning");
    EXPECT_FALSE(s.SpinUsable());
    s.Seconds(2.5f);
    EXPECT_EQ(s.SpinLabel(), "Finished");
    // A second spin in the same visit is impossible.
    EXPECT_FALSE(s.PressSpin()) << "visit " << visit;
    EXPECT_EQ(Demo::counterSpin, 3 - visit);
    s.Revisit();
  }
  EXPECT_EQ(s.SpinLabel(), "COMPLETED");
  EXPECT_FALSE(s.SpinUsable());
  EXPECT_FALSE(s.PressSpin());
  EXPECT_EQ(wh::Prefs::GetInt("restorepref", 0), 6);  // three spins of 2 restores
}

TEST_F(WheelFlow, ThePlaceOfTheLandingPiecePaysItsStockAndTheRewardScreenShowsIt) {
  struct Case {
    int place;
    const char* key;  // nullptr: nothing credited
    int kind;         // stored kind afterwards
  };
  // All pieces wear the Hint icon here, so these rows prove that the place alone picks the stock.
  // The groups follow no plain cycle: places 0, 1, 2 pay restore, hint, timer, but 3, 4, 5 pay
  // hint, restore, timer.
  const Case cases[] = {{0, "restorepref", 1}, {4, "restorepref", 1}, {7, "restorepref", 1},
                        {1, "hintpref", 0},    {3, "hintpref", 0},    {6, "hintpref", 0},
                        {2, "timerpref", 2},   {5, "timerpref", 2},   {8, "timerpref", 2},
                        {9, "blowpref", 3}};
  for (const Case& c : cases) {
    // Ten cases take one spin each, more than the three that SetUp grants, so every case starts a
    // new run.
    Demo::counterSpin = Demo::kSpinsPerRun;
    // Each stock starts at 1 and the prize is 2, so the paid one must read 3 and the other three
    // still 1. The stored kind starts at 9, which no case expects, so it passes only if the spin
    // writes it.
    WheelScene s(
        OnePlace(c.place, 2),
        {{"hintpref", 1}, {"restorepref", 1}, {"timerpref", 1}, {"blowpref", 1}, {"spinindexpref", 9}});
    ASSERT_TRUE(s.PressSpin());
    s.Seconds(2.5f);
    EXPECT_EQ(s.wheel().PieceUnderPointer(), c.place);
    for (const char* key : {"hintpref", "restorepref", "timerpref", "blowpref"})
      EXPECT_EQ(wh::Prefs::GetInt(key, -1), std::string(key) == c.key ? 3 : 1)
          << "place " << c.place << " " << key;
    EXPECT_EQ(wh::Prefs::GetInt("spinindexpref", -1), c.kind) << "place " << c.place;
    EXPECT_EQ(wh::Prefs::GetInt("spinRewardpref", -1), 2);
    ASSERT_TRUE(s.reward().gameObject().activeSelf());
    // The stored kind doubles as the index into the icons, so a change to the order of either must
    // be made to both.
    EXPECT_EQ(s.reward().RewardIcon->sprite, s.reward().icons[c.kind]);
    EXPECT_EQ(LabelOf(s.reward().rewardvalue), "2");
  }
}

TEST_F(WheelFlow, BackIsHeldOffWhileTheWheelTurnsSoThePayoutAlwaysCompletes) {
  WheelScene s(OnePlace(9, 4), {{"blowpref", 0}});
  ASSERT_TRUE(s.PressSpin());
  // Both half-second waits end 1.0 s into the 2 s spin, so each attempt to leave is made while the
  // wheel still turns.
  s.Seconds(0.5f);
  EXPECT_FALSE(WheelScene::Press(s.back()));
  // This goes round the button's disabled state, so the handler has to refuse by itself.
  s.panel().OnBackBtnClick();  // called by name, as the automation may
  s.Seconds(0.5f);
  EXPECT_NEAR(s.panel().gameObject().transform().localPosition().x, 0.0f, 1.0f);
  // Brings the total to 2.5 s, past the end of the spin: the 4 blows are credited and Back works
  // again.
  s.Seconds(1.5f);
  EXPECT_EQ(wh::Prefs::GetInt("blowpref", -1), 4);
  EXPECT_TRUE(WheelScene::Press(s.back()));
  s.Seconds(1.2f);
  EXPECT_FALSE(s.panel().gameObject().activeSelf());
  EXPECT_FALSE(s.reward().gameObject().activeSelf());
}

TEST_F(WheelFlow, TheRewardScreenOpenedAgainShowsTheLastSpin) {
  WheelScene s(OnePlace(2, 3));
  ASSERT_TRUE(s.PressSpin());
  s.Seconds(2.5f);
  // The revisit replaces the panel and its reward screen, so what is shown next can only come from
  // the saved values.
  s.Revisit();
  s.reward().gameObject().SetActive(true);
  s.Seconds(1.2f);
  EXPECT_EQ(s.reward().RewardIcon->sprite, s.reward().icons[2]);
  EXPECT_EQ(LabelOf(s.reward().rewardvalue), "3");
}

TEST(WheelFile, TheShippedWheelLoads) {
  const WheelLoadResult r = LoadWheel(DefaultWheelFile());
  ASSERT_TRUE(r.ok) << r.error;
  // Ten matches the places 0 to 9 that the payout test covers one by one.
  EXPECT_EQ(r.wheel.pieces.size(), 10u);
  for (const WheelPieceDef& p : r.wheel.pieces) EXPECT_GT(p.chance, 0.0f);
}

TEST(WheelFile, RefusesWhatThePayoutOrThePainterCannotTakeAndSaysWhere) {
  const std::string piece = R"({"icon": "hint", "label": "x1", "amount": 1, "chance": 1})";
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += (i ? ",\n  " : "  ") + piece;
  struct Case {
    std::string text;
    std::string where;  // "file:line:column"
    std::string says;
  };
  // For a bad value the place is that of the value, not of its key: in the second row "amount"
  // starts at column 20 and -1 at column 30. 1e39 fits a double but not a float, while 1e400
  // exceeds even a double, hence the two different messages.
  const Case cases[] = {
      {"{\"pieces\": [\n" + eleven + "\n]}", "w.json:12:3", "at most 10"},
      {"{\"pieces\": [\n  {\"icon\": \"hint\", \"amount\": -1, \"chance\": 1}\n]}", "w.json:2:30",
       "\"amount\""},
      {"{\"pieces\": [\n  {\"icon\": \"hint\", \"amount\": 1, \"chance\": -0.5}\n]}", "w.json:2:43",
       "\"chance\""},
      {"{\"pieces\": [\n  {\"icon\": \"hint\", \"amount\": 1, \"chance\": 1e39}\n]}", "w.json:2:43",
       "finite"},
      {"{\"pieces\": [\n  {\"icon\": \"hint\", \"amount\": 1, \"chance\": 1e400}\n]}", "w.json:2:43",
       "too large"},
      {"{\"pictureSize\": 0,\n \"pieces\": [" + piece + "]}", "w.json:1:17", "1 to 2048"},
      {"{\"pieces\": [" + piece + "],\n \"pictureSize\": 2049}", "w.json:2:17", "1 to 2048"},
      {"{\"pieces\": [" + piece + "],\n \"pictureSize\": 1.5}", "w.json:2:17", "1 to 2048"},
      {"{\"pieces\": [\n  {\"icon\": \"star\", \"amount\": 1, \"chance\": 1}]}", "w.json:2:12", "\"icon\""},
      {"{\"pieces\": [],\n \"spin\": 3}", "w.json:1:12", "1 to 10"},
  };
  for (const Case& c : cases) {
    const WheelLoadResult r = LoadWheelFromText(c.text, "w.json");
    EXPECT_FALSE(r.ok) << c.text;
    // The added colon and space close the column number, so an expected 12:3 cannot match an error
    // at 12:30.
    EXPECT_NE(r.error.find(c.where + ": "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  // The edges themselves are fine: one pixel, 2048 pixels, ten pieces, a zero chance.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + piece;
  // The second text also leaves out the label and has an amount of 0, so both are accepted, even
  // when the wheel's only piece has no chance.
  for (const std::string& ok : std::vector<std::string>{
           "{\"pictureSize\": 1, \"pieces\": [" + ten + "]}",
           "{\"pictureSize\": 2048, \"pieces\": [{\"icon\": \"timer\", \"amount\": 0, \"chance\": 0}]}"}) {
    const WheelLoadResult r = LoadWheelFromText(ok, "w.json");
    EXPECT_TRUE(r.ok) << r.error;
  }
}

}  // namespace

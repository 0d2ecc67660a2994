// The ads through the automation protocol, with the settings in the data folder: a rewarded ad
// watched to the end pays two pencils, one closed early pays nothing, and a malformed key turns
// ads off with a log line that names the setting and never shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

// The parts add up to 86 characters: 2 + 40 + 10 + 34. The malformed key below is cut from this
// one, and its test searches the log for the first 80 of them.
const std::string kKey = "Wh" + std::string(40, 'q') + "0123456789" + std::string(34, 'R');
const std::string kRewarded = "00c0ffee00c0ffee";

// The values are picked for the timing and sums in the tests: an ad one second long is over after
// a step of 1.2 s and still running after 0.5 s. The amount of 10 differs from the 2 pencils the
// game pays, so a test can tell which number was used.
Json Settings() {
  return {{"sdkKey", kKey},
          {"bannerUnit", "0123456789abcdef"},
          {"interstitialUnit", "fedcba9876543210"},
          {"rewardedUnit", kRewarded},
          {"loadDelay", 0},
          {"rewardedLength", 1},
          {"rewardLabel", "Pencils"},
          {"rewardAmount", 10}};
}

// Writes ads.json before the game starts, since the game reads it once.
struct DataFolder {
  // The member `dir` is built before this body runs. The stream is a temporary, so ads.json is
  // flushed and closed by the end of its statement.
  explicit DataFolder(const Json& settings) {
    std::filesystem::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "ads.json") << settings.dump();
  }
  TempDir dir;
};

// Members are built in the order they are declared, and that order matters: the folder with
// ads.json, then the process that reads it, then the player that drives the process. They are
// destroyed in reverse, so the folder outlives the game.
struct Ads : ::testing::Test {
  // The default argument lets the test framework build the fixture without arguments, while a
  // derived fixture can pass other settings before the game starts.
  explicit Ads(const Json& settings = Settings()) : folder(settings) {}
  DataFolder folder;
  std::filesystem::path errFile = folder.dir.path() / "stderr.txt";
  Game game{
      {"--automation", "--headless", "--data-dir", (folder.dir.path() / "data").string(), "--seed", "5"},
      errFile};
  MatchPlayer p{game};

  void SetUp() override { ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY; }

  std::vector<std::string> Log() {
    return p.Do({{"cmd", "log"}, {"since", 0}})["lines"].get<std::vector<std::string>>();
  }
  // Matches a whole line, not a part of one, and fetches the log from its start on each call.
  bool Logged(const std::string& line) {
    auto l = Log();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  // The power-up is named before the ad is shown, so the reward has a target. No frame is stepped
  // here.
  void AskForPencils() {
    p.Do({{"cmd", "set"},
          {"component", "InGameShopSceenController"},
          {"field", "powerUpName"},
          {"value", "Hints"}});
    p.Do({{"cmd", "call"}, {"component", "AdManager"}, {"method", "ShowRewardedAd"}});
  }
};

struct AdsMalformedKey : Ads {
  // Static, because the constructor calls it before the base exists; the test calls it again to
  // know the rejected value.
  static Json Bad() {
    Json s = Settings();
    // 80 characters of the good key plus 6 others keep the length at 86, so only the characters
    // are wrong, not the length.
    s["sdkKey"] = kKey.substr(0, 80) + "-_-_-_";
    return s;
  }
  AdsMalformedKey() : Ads(Bad()) {}
};

}  // namespace

TEST_F(Ads, ARewardedAdWatchedToTheEndPaysTwoPencils) {
  p.Step(3);
  EXPECT_TRUE(p.Shown("AdNetwork/Banner")) << "the banner comes up with the network";
  p.EnterMatch(0);
  EXPECT_TRUE(p.Shown("AdNetwork/Banner")) << "and stays across the scene load";
  const int before = p.PrefInt("hintpref");
  const int frame = p.Frame();
  AskForPencils();
  ASSERT_TRUE(p.Shown("AdNetwork/Rewarded"));
  EXPECT_EQ(p.TextAt("AdNetwork/Rewarded/Countdown"), "Reward in 1 s");
  p.StepSeconds(1.2);
  EXPECT_EQ(p.Frame(), frame) << "the match stood still under the ad";
  EXPECT_EQ(p.TextAt("AdNetwork/Rewarded/Countdown"), "Reward earned: Pencils");
  p.Do({{"cmd", "click"}, {"path", "AdNetwork/Rewarded/Close"}});
  p.Step(2);
  EXPECT_FALSE(p.Shown("AdNetwork/Rewarded"));
  EXPECT_EQ(p.PrefInt("hintpref"), before + 2) << "the network said 10; the game pays 2";
  // The saved count and the running match's own count must both have moved.
  EXPECT_EQ(p.Field("GameManager", "pencilAmount"), before + 2);
  EXPECT_TRUE(Logged("User should be rewarded: Pencils amount: 10"));
  EXPECT_TRUE(Logged("Player earned reward: 10 Pencils"));
  // Two seconds of game time later the next rewarded ad is there.
  p.StepSeconds(2.2);
  AskForPencils();
  EXPECT_TRUE(p.Shown("AdNetwork/Rewarded"));
}

TEST_F(Ads, ARewardedAdClosedEarlyPaysNothing) {
  p.EnterMatch(0);
  const int before = p.PrefInt("hintpref");
  AskForPencils();
  ASSERT_TRUE(p.Shown("AdNetwork/Rewarded"));
  // Half of the one-second ad, so the reward is not yet earned and the button still reads "Skip".
  p.StepSeconds(0.5);
  EXPECT_EQ(p.TextAt("AdNetwork/Rewarded/Close/Label"), "Skip");
  p.Do({{"cmd", "click"}, {"path", "AdNetwork/Rewarded/Close"}});
  // Leaves time for a late payment to show up before the counts are compared.
  p.StepSeconds(3.0);
  EXPECT_FALSE(p.Shown("AdNetwork/Rewarded"));
  EXPECT_EQ(p.PrefInt("hintpref"), before);
  EXPECT_EQ(p.Field("GameManager", "pencilAmount"), before);
  // Searches for a part of the line, so a reward of any amount or label fails the test.
  for (const auto& line : Log()) EXPECT_EQ(line.find("Player earned reward"), std::string::npos) << line;
}

TEST_F(AdsMalformedKey, AdsAreOffTheLogNamesTheSettingAndTheGamePlaysOn) {
  p.Step(3);
  const std::string bad = AdsMalformedKey::Bad()["sdkKey"];
  std::size_t named = 0;
  for (const auto& line : Log()) {
    EXPECT_EQ(line.find(bad), std::string::npos) << "the key's value was logged";
    // Stricter than the check above: it also catches a key that was logged cut short.
    EXPECT_EQ(line.find(kKey.substr(0, 80)), std::string::npos) << "part of the key was logged";
    named += line == "Ads are off: sdkKey (malformed)";
  }
  EXPECT_EQ(named, 1u);
  // The file on disk is checked as well as the lines the protocol returns.
  std::ifstream logFile(folder.dir.path() / "data" / "wordheap.log");
  const std::string all((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("sdkKey (malformed)"), std::string::npos);
  EXPECT_EQ(all.find(kKey.substr(0, 80)), std::string::npos);
  EXPECT_FALSE(game.Ask(R"({"cmd":"find","path":"AdNetwork"})")["ok"].get<bool>()) << "no network, no banner";

  p.EnterMatch(0);
  AskForPencils();
  p.Step(3);
  EXPECT_TRUE(Logged("Rewarded Ad not ready, reloading..."));
  // The match goes on: its frames run and it is not lost.
  const int frame = p.Frame();
  p.Step(10);
  EXPECT_EQ(p.Frame(), frame + 10);
  EXPECT_EQ(p.Field("GameManager", "gameOver"), false);
}

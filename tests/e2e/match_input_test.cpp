// The pointer over the match: a pause holds taps while the countdown goes on, and a pointer that
// rests on a piece outlines it without sending it anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

constexpr int kTapSound = 7;

struct MatchInput : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  Game game{{"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "5"},
            errFile};
  MatchPlayer p{game};

  void SetUp() override { ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY; }

  std::size_t SoundMark() { return p.Do({{"cmd", "sounds"}, {"since", 0}})["next"].get<std::size_t>(); }
  std::vector<int> SoundsSince(std::size_t mark) {
    return p.Do({{"cmd", "sounds"}, {"since", mark}})["played"].get<std::vector<int>>();
  }
  double GameTime() { return p.Step(0)["time"].get<double>(); }
  // Pieces whose centre is free, so that a tap or a pointer at the centre lands on them.
  std::vector<Json> CentresOnTop() {
    std::vector<Json> top = p.OnTop();
    std::erase_if(top, [](const Json& c) { return c.contains("tapAt"); });
    return top;
  }
};

}  // namespace

TEST_F(MatchInput, APauseHoldsTapsOnPiecesButNotTheCountdown) {
  p.EnterMatch(1);
  const std::vector<Json> top = CentresOnTop();
  ASSERT_GE(top.size(), 3u);

  p.Do({{"cmd", "click"}, {"path", "Canvas/HUD/Top/Pause"}});
  p.Step(1);
  ASSERT_EQ(p.Field("MenuManager", "gameIsPause"), true);
  EXPECT_TRUE(p.Shown("Canvas/PauseScreen"));

  // The pause screen stands over the heap from its first frame: a tap where a piece lies lands
  // on the screen's backdrop or card instead, and no piece is taken. (Taps on its buttons are
  // left out: they would resume or restart.)
  const double clock0 = p.Field("Timer", "timeRemaining").get<double>();
  const double time0 = GameTime();
  const std::size_t sounds = SoundMark();
  auto onScreenFace = [](const Json& hit) {
    const std::string path = hit.value("path", std::string());
    return path == "Canvas/PauseScreen/Backdrop" || path == "Canvas/PauseScreen/Card";
  };
  std::vector<Json> covered;
  for (const Json& c : top)
    if (onScreenFace(p.Do({{"cmd", "probe"}, {"id", c["id"]}})["hit"])) covered.push_back(c);
  ASSERT_FALSE(covered.empty()) << "every piece on top lies under a pause button";
  if (covered.size() > 3) covered.resize(3);
  for (const Json& c : covered) {
    const Json hit = p.Do({{"cmd", "tap"}, {"id", c["id"]}})["hit"];
    EXPECT_TRUE(onScreenFace(hit)) << "the tap lands on the pause screen: " << hit.dump();
    p.Step(1);
  }
  EXPECT_TRUE(p.TileBar().empty());
  const std::vector<int> played = SoundsSince(sounds);
  EXPECT_EQ(std::count(played.begin(), played.end(), kTapSound), 0) << "no piece was taken";
  p.Step(12);
  for (const Json& t : covered) {
    for (const Json& c : p.Copies()) {
      if (c["id"] != t["id"]) continue;
      // The heap may still shift a little; a taken piece would be on its way to the bar.
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(c["position"][axis].get<double>(), t["position"][axis].get<double>(), 0.5)
            << "the piece stayed in the tray";
    }
  }

  p.StepSeconds(2.0);
  const double elapsed = GameTime() - time0;
  EXPECT_NEAR(p.Field("Timer", "timeRemaining").get<double>(), clock0 - elapsed, 1e-3)
      << "the countdown goes on";
  EXPECT_GT(elapsed, 2.0);

  // Resumed, the same kind of tap takes a piece.
  p.Do({{"cmd", "click"}, {"path", "Canvas/PauseScreen/Card/Resume"}});
  p.StepSeconds(1.5);
  EXPECT_EQ(p.Field("MenuManager", "gameIsPause"), false);
  EXPECT_FALSE(p.Shown("Canvas/PauseScreen"));
  const std::size_t after = SoundMark();
  ASSERT_TRUE(p.TapBest([](const Json&) { return 0; }));
  EXPECT_EQ(p.TileBar().size(), 1u);
  const std::vector<int> resumed = SoundsSince(after);
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), kTapSound), 1);
}

TEST_F(MatchInput, APointerRestingOnAPieceOutlinesItWithoutTakingIt) {
  p.EnterMatch(1);
  const std::vector<Json> top = CentresOnTop();
  ASSERT_FALSE(top.empty());
  const Json piece = top.front();
  const double rest = piece["scale"].get<double>();

  p.Do({{"cmd", "move"}, {"x", piece["screen"][0]}, {"y", piece["screen"][1]}});
  p.Step(2);
  const Json highlight = p.Field("OutlineSelection", "highlight");
  ASSERT_TRUE(highlight.is_object()) << "nothing is highlighted";
  EXPECT_EQ(highlight["id"], piece["id"]);
  EXPECT_GT(highlight["scale"].get<double>(), rest) << "the piece under the pointer grows";
  EXPECT_TRUE(p.TileBar().empty()) << "resting is not tapping";

  // Off the heap, over the sky at the top of the window: the piece lets go of its highlight.
  p.Do({{"cmd", "move"}, {"x", 270}, {"y", 200}});
  p.Step(2);
  EXPECT_TRUE(p.Field("OutlineSelection", "highlight").is_null());
  for (const Json& c : p.Copies()) {
    if (c["id"] != piece["id"]) continue;
    EXPECT_EQ(c["scale"].get<double>(), rest) << "back to its size";
  }
  EXPECT_TRUE(p.TileBar().empty());
}

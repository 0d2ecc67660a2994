// Frame statistics of the real game in a window: every drawn frame is timed and counted, the
// request is checked like any other, a heap at rest keeps its shadow map, and the edge smoothing
// is the one the driver and the settings call for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/WindowTest.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
namespace fs = std::filesystem;

struct WindowStats : e2e::WindowTest {
  std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
    std::vector<std::string> a{"--automation", "--data-dir", data.string(), "--seed", "2"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  static Json Stats(Game& g, int count) {
    return g.Ok(R"({"cmd":"framestats","count":)" + std::to_string(count) + "}");
  }
};

}  // namespace

TEST_F(WindowStats, EveryDrawnFrameIsTimedAndCounted) {
  Game game(Args({"--stats"}), errFile);  // the corner overlay draws too
  ASSERT_TRUE(game.started());
  for (int i = 0; i < 12; ++i) game.Ok(R"({"cmd":"step","frames":1})");
  const Json a = Stats(game, 8);
  ASSERT_EQ(a.value("ok", false), true) << a.dump();
  const Json& frames = a["frames"];
  ASSERT_EQ(frames.size(), 8u) << a.dump();
  ASSERT_GE(a["drawn"].get<std::int64_t>(), 12);
  double previousEnd = a["firstFrame"].get<double>();
  double previousSwap = -1.0;
  for (const Json& f : frames) {
    SCOPED_TRACE(f.dump());
    EXPECT_GT(f["end"].get<double>(), previousEnd) << "frames come oldest first, one swap after another";
    previousEnd = f["end"].get<double>();
    EXPECT_GT(f["cpuMs"].get<double>(), 0.0);
    // A frame's work starts after the swap before the previous one returned (on a software GL the
    // previous frame is swapped after this one's update), so two swap intervals hold it.
    if (previousSwap >= 0.0) {
      EXPECT_GE(previousSwap + f["swapMs"].get<double>() + 1e-3, f["cpuMs"].get<double>());
    }
    previousSwap = f["swapMs"].get<double>();
    EXPECT_LT(f["swapMs"].get<double>(), 10'000.0);
    EXPECT_GT(f["drawCalls"].get<int>(), 0);
    EXPECT_GT(f["triangles"].get<std::int64_t>(), 0);
  }
  // Fewer frames than asked for: all there are, no padding.
  const Json all = Stats(game, 1024);
  EXPECT_EQ(all["frames"].size(), std::min<std::size_t>(1024, all["drawn"].get<std::size_t>()));
  const std::int64_t before = a["drawn"].get<std::int64_t>();
  game.Ok(R"({"cmd":"step","frames":3})");
  EXPECT_GT(Stats(game, 1)["drawn"].get<std::int64_t>(), before);

  struct Refusal {
    const char* line;
    const char* says;
  };
  for (const Refusal& r : {Refusal{R"({"cmd":"framestats","count":0})", "from 1 to 1024"},
                           Refusal{R"({"cmd":"framestats","count":1025})", "from 1 to 1024"},
                           Refusal{R"({"cmd":"framestats","count":"all"})", "whole number"},
                           Refusal{R"({"cmd":"framestats","since":3})", "since"}}) {
    const Json no = game.Ask(r.line);
    EXPECT_EQ(no.value("ok", true), false) << r.line;
    EXPECT_NE(no.value("error", std::string()).find(r.says), std::string::npos)
        << r.line << " -> " << no.dump();
  }
  game.Ok(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(WindowStats, HeadlessThereAreNoFramesToTell) {
  Game game(Args({"--headless"}), errFile);
  ASSERT_TRUE(game.started());
  const Json no = game.Ask(R"({"cmd":"framestats"})");
  EXPECT_EQ(no.value("ok", true), false);
  EXPECT_NE(no.value("error", std::string()).find("need a window"), std::string::npos) << no.dump();
  game.Ok(R"({"cmd":"quit"})");
}

TEST_F(WindowStats, AHeapAtRestKeepsItsShadowMapAndATapDrawsItAgain) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started());
  game.Ok(R"({"cmd":"prefs","op":"set","key":"SavedLevel","value":0})");
  game.Ok(R"({"cmd":"load","scene":1})");
  game.Ok(R"({"cmd":"step","seconds":12})");  // the heap falls and goes to sleep
  game.Ok(R"({"cmd":"step","frames":2})");
  const std::int64_t atRest = Stats(game, 1)["shadowRedraws"].get<std::int64_t>();
  EXPECT_GT(atRest, 0) << "the match casts shadows";
  for (int i = 0; i < 20; ++i) game.Ok(R"({"cmd":"step","frames":1})");
  const Json still = Stats(game, 20);
  EXPECT_EQ(still["shadowRedraws"].get<std::int64_t>(), atRest)
      << "nothing moved, yet the map was drawn again";
  for (const Json& f : still["frames"]) EXPECT_FALSE(f["shadowRedrawn"].get<bool>()) << f.dump();

  Json letters = game.Ok(R"({"cmd":"list","tag":"Letters"})")["objects"];
  std::uint64_t copy = 0;
  for (const Json& o : letters)
    if (o.value("activeInHierarchy", false) && o["screen"].is_array()) copy = o["id"].get<std::uint64_t>();
  ASSERT_NE(copy, 0u) << "no letter on the table";
  game.Ok(R"({"cmd":"tap","id":)" + std::to_string(copy) + "}");
  for (int i = 0; i < 5; ++i) game.Ok(R"({"cmd":"step","frames":1})");
  EXPECT_GT(Stats(game, 1)["shadowRedraws"].get<std::int64_t>(), atRest)
      << "the tapped copy flies, its shadow with it";
  game.Ok(R"({"cmd":"quit"})");
}

TEST_F(WindowStats, EdgeSmoothingFollowsTheDriverAndTheSettings) {
  struct Case {
    std::vector<std::string> extra;
    const char* env;  // WORDHEAP_ANTIALIAS, or null for unset
    const char* expect;
  };
  // The tests run on a software GL, where "auto" means the post pass.
  const Case cases[] = {{{}, nullptr, "fxaa"},
                        {{"--antialias", "off"}, nullptr, "off"},
                        {{}, "off", "off"},
                        {{"--antialias", "fxaa"}, "off", "fxaa"},
                        {{}, "sideways", "fxaa"}};
  for (const Case& c : cases) {
    if (c.env)
      ::setenv("WORDHEAP_ANTIALIAS", c.env, 1);
    else
      ::unsetenv("WORDHEAP_ANTIALIAS");
    Game game(Args(c.extra), errFile);
    ASSERT_TRUE(game.started());
    game.Ok(R"({"cmd":"step","frames":1})");
    const Json a = Stats(game, 1);
    EXPECT_EQ(a["antialiasing"], c.expect) << (c.env ? c.env : "(unset)") << " " << a.dump();
    EXPECT_FALSE(a["renderer"].get<std::string>().empty());
    game.Ok(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Wait(), 0);
  }
  ::unsetenv("WORDHEAP_ANTIALIAS");
}

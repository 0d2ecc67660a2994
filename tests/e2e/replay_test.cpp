// Recorded runs played back in a second process: a run driven through the automation protocol
// with --record, then --replay of its file, which must end in the state the recording ended in;
// a recording with one input taken out must not; and damaged, foreign or outdated files are
// refused with a clear message and a nonzero exit, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "engine/replay/ReplayFile.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;
namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out, err;
};

struct Replays : ::testing::Test {
  TempDir dir;

  // Plays `script` on a fresh data folder with --record (headless unless `windowed`); returns the
  // file's path once the game has quit and written it.
  fs::path Record(const std::string& name, const std::function<void(MatchPlayer&)>& script,
                  bool windowed = false) {
    const fs::path file = dir.path() / (name + ".replay");
    const fs::path errFile = dir.path() / (name + "-record.err");
    std::vector<std::string> args{"--automation", "--data-dir", (dir.path() / (name + "-data")).string(),
                                  "--seed",       "7",          "--record",
                                  file.string()};
    if (!windowed) args.insert(args.begin() + 1, "--headless");
    {
      Game game(args, errFile);
      EXPECT_TRUE(game.started());
      MatchPlayer p(game);
      script(p);
      game.Ok(R"({"cmd":"quit"})");
      EXPECT_EQ(game.Wait(60000), 0);
    }
    const std::string err = e2e::ReadFile(errFile);
    EXPECT_NE(err.find("wordheap: recorded " + file.string()), std::string::npos) << err;
    return file;
  }

  Outcome Replay(const std::vector<std::string>& args, const std::string& name) {
    const fs::path errFile = dir.path() / (name + "-replay.err");
    Outcome o;
    Game game(args, errFile);
    EXPECT_TRUE(game.started());
    game.CloseInput();
    o.code = game.Wait(180000);  // a replay in a window runs at the speed it was recorded at
    o.out = game.RestOfOutput();
    o.err = e2e::ReadFile(errFile);
    return o;
  }

  static wh::ReplayFile Read(const fs::path& file) {
    auto parsed = wh::ParseReplay(e2e::ReadFile(file));
    if (auto* why = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *why;
    return std::holds_alternative<wh::ReplayFile>(parsed) ? std::get<wh::ReplayFile>(parsed)
                                                          : wh::ReplayFile{};
  }

  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // The replay matches the recording, headless (and in a window when asked and there is a display), and
  // the same file without its last tap's release does not.
  void ExpectReplayMatches(const fs::path& file, const std::string& name, bool alsoInAWindow) {
    const wh::ReplayFile recorded = Read(file);
    const Outcome headless = Replay({"--replay", file.string(), "--headless"}, name);
    EXPECT_EQ(headless.code, 0) << headless.out << headless.err;
    EXPECT_NE(headless.out.find("replay: match (frame " + std::to_string(recorded.endFrame) + ", state " +
                                recorded.finalHash + ")"),
              std::string::npos)
        << headless.out << headless.err;
    if (alsoInAWindow && std::getenv("DISPLAY")) {
      const Outcome window = Replay({"--replay", file.string()}, name + "-window");
      EXPECT_EQ(window.code, 0) << window.out << window.err;
      EXPECT_NE(window.out.find("replay: match"), std::string::npos) << window.out << window.err;
    }

    wh::ReplayFile cut = recorded;
    for (auto e = cut.events.rbegin(); e != cut.events.rend(); ++e)
      if (e->kind == wh::ReplayEvent::Kind::Up) {
        cut.events.erase(std::next(e).base());
        break;
      }
    ASSERT_LT(cut.events.size(), recorded.events.size()) << "the run had no tap";
    const fs::path cutFile = dir.path() / (name + "-cut.replay");
    Write(cutFile, wh::WriteReplay(cut));
    const Outcome other = Replay({"--replay", cutFile.string(), "--headless"}, name + "-cut");
    EXPECT_EQ(other.code, 1) << other.out << other.err;
    EXPECT_NE(other.out.find("replay: differs"), std::string::npos) << other.out << other.err;
  }
};

TEST_F(Replays, ARecordedTutorialReplaysToItsHash) {
  int taps = 0;
  const fs::path file = Record("tutorial", [&](MatchPlayer& p) {
    p.EnterMatch(0);
    taps = p.PlayToWin();
    p.StepSeconds(2.0);  // the win pop-up and its pay
  });
  ASSERT_GT(taps, 0) << "the tutorial was not won";
  const wh::ReplayFile f = Read(file);
  EXPECT_EQ(f.header.seed, 7u);
  EXPECT_TRUE(f.header.saved.empty()) << "a fresh data folder";
  ExpectReplayMatches(file, "tutorial", false);
}

TEST_F(Replays, ALevelTwentyRunWithAShuffleReplaysToItsHash) {
  int before = -1, after = -1;
  const fs::path file = Record("level20", [&](MatchPlayer& p) {
    p.SetPref("blowpref", 2);  // two shuffles in stock
    p.EnterMatch(20);
    for (int i = 0; i < 4; ++i) p.TapBest([](const Json&) { return 0; });
    before = p.Field("GameManager", "shuffleAmount").get<int>();
    EXPECT_TRUE(p.ClickOnceReady("Canvas/HUD/Buttom/Shuffle"));
    p.StepSeconds(2.0);  // the heap is blown about and settles
    after = p.Field("GameManager", "shuffleAmount").get<int>();
    for (int i = 0; i < 4; ++i) p.TapBest([](const Json&) { return 0; });
    p.StepSeconds(1.0);
  });
  EXPECT_EQ(after, before - 1) << "the shuffle was used";
  ExpectReplayMatches(file, "level20", true);
}

TEST_F(Replays, ARunRecordedInAWindowReplaysHeadlessToItsHash) {
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "no DISPLAY: the window needs an X server (scripts/test starts Xvfb)";
  int taps = 0;
  const fs::path file = Record(
      "window",
      [&](MatchPlayer& p) {
        p.EnterMatch(0);
        for (int i = 0; i < 3; ++i) taps += p.TapBest([](const Json&) { return 0; });
        p.StepSeconds(1.0);
      },
      true);
  ASSERT_GT(taps, 0);
  ExpectReplayMatches(file, "window", false);
}

TEST_F(Replays, DamagedForeignOrOutdatedFilesAreRefused) {
  const fs::path good = Record("short", [](MatchPlayer& p) {
    p.Do({{"cmd", "step"}, {"frames", 30}});
    p.Do({{"cmd", "tap"}, {"x", 270}, {"y", 700}});
    p.Do({{"cmd", "step"}, {"frames", 30}});
  });
  const std::string bytes = e2e::ReadFile(good);
  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x01;
  std::string newer = bytes;
  newer.replace(0, bytes.find('\n'), "wordheap-replay 9");
  // The same level records with one more byte: the content the run was recorded with differs.
  const fs::path levels = dir.path() / "levels.json";
  Write(levels, e2e::ReadFile(fs::path(WH_SOURCE_DIR) / "data" / "levels.json") + "\n");

  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> extra;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"an empty file", "", {}, {"not a replay file"}},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), {}, {"not a replay file"}},
      {"cut in half", bytes.substr(0, bytes.size() / 2), {}, {"damaged", "cut short"}},
      {"one bit flipped", flipped, {}, {"damaged", "check sum"}},
      {"a newer format", newer, {}, {"replay format 9"}},
      {"other level records", bytes, {"--levels", levels.string()}, {"other content", "the level records"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path file = dir.path() / ("bad" + std::to_string(++n) + ".replay");
    Write(file, c.bytes);
    std::vector<std::string> args{"--replay", file.string(), "--headless"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome o = Replay(args, "bad" + std::to_string(n));
    EXPECT_EQ(o.code, 2) << c.what << ": " << o.err;
    EXPECT_NE(o.err.find("wordheap: cannot replay " + file.string()), std::string::npos)
        << c.what << ": " << o.err;
    for (const std::string& s : c.says)
      EXPECT_NE(o.err.find(s), std::string::npos) << c.what << ": " << o.err;
  }
  const Outcome missing =
      Replay({"--replay", (dir.path() / "none.replay").string(), "--headless"}, "missing");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

}  // namespace
